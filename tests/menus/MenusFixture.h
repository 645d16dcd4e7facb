#pragma once

#include "Buttons.h"
#include "Continuing/GoMain.h"
#include "Data/Score.h"
#include "DataToSave.h"
#include "FindingLocales.h"
#include "GameTypes.h"
#include "ManageData.h"

#include "engine/Modules.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

/// Hands the events queued by the test to the next frame.
class QueuedInput : public dw::InputSource {
public:
    std::vector<dw::InputEvent> queued;
    void poll(const dw::PollContext&, std::vector<dw::InputEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
};

/// The game's scene list (scenes stay empty until a test builds into them), headless audio,
/// queued input, the UI system, a fresh game state record and a data folder of its own.
class MenusTest : public ::testing::Test {
protected:
    MenusTest() : engine(dw::EngineConfig{true, DW_SOURCE_ASSETS}) {
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        auto source = std::make_unique<QueuedInput>();
        events = source.get();
        engine.addSystem(std::make_unique<dw::Input>()).setSource(std::move(source));
        engine.addSystem(std::make_unique<dw::UiSystem>(engine));
        engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
        folder = std::filesystem::temp_directory_path() /
                 ("dewfall-menus-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        dw::setPersistentDataPath(folder);
        freshRecord();
        dw::Localization::setSelectedLocale({"en"});
        std::vector<dw::SceneInfo> list;
        // Every scene counts as built (the builder leaves them empty); a test removes one by
        // pointing it at a file that does not exist.
        for (const char* name : kScenes) {
            list.push_back({name, "Scenes/Main Menu.scene.json"});
        }
        engine.scenes().setSceneList(list);
        engine.scenes().setBuilder([](dw::Scene&, const dw::SceneInfo&) {});
    }
    ~MenusTest() override {
        dw::setPersistentDataPath({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        freshRecord();
        dw::Localization::setSelectedLocale({"en"});
    }

    static void freshRecord() {
        DefaultNamespace::Score::Reset();
        DefaultNamespace::Score::CurrentlySelectedLocale = {};
        DefaultNamespace::Score::MainClip = nullptr;
    }

    static constexpr const char* kScenes[] = {
        "Main Menu", "Opening",   "Darkness", "Level 1",
        "Level 2",   "Level 3",   "Level 4",  "Level 5",
        "Level 6",   "Level 7",   "Fight",    "Ending",
        "End Menu",  "Credits 2", "Controls", "Language Selection",
        "Sandbox"};

    /// Makes `name` the active scene, at its build index.
    dw::Scene& enter(const std::string& name) {
        scene = &engine.scenes().createEmpty(name, engine.scenes().buildIndexOf(name));
        return *scene;
    }

    /// The menu object as the menu scenes hold it: Buttons, the click, ManageData and a
    /// switched-off GoMain for applying the file. Not started yet.
    Buttons& addMenu() {
        dw::Object& o = scene->createObject("Menu");
        GoMain& goMain = o.addComponent<GoMain>();
        goMain.setEnabled(false);
        ManageData& data = o.addComponent<ManageData>();
        data.script = dw::ComponentRef<GoMain>(&goMain);
        dw::AudioSource& click = o.addComponent<dw::AudioSource>();
        click.setClip(&dw::AudioClips::get("sfx/click.wav"));
        Buttons& b = o.addComponent<Buttons>();
        b.script = dw::ComponentRef<ManageData>(&data);
        b.buttonSound = dw::ComponentRef<dw::AudioSource>(&click);
        return b;
    }

    dw::Button& addButton(const std::string& name, dw::Object* parent = nullptr) {
        dw::Object& o = scene->createObject(name, parent);
        o.addComponent<dw::Image>();
        return o.addComponent<dw::Button>();
    }

    /// The heroine with her ManageData and GoMain, tagged "Player".
    dw::Object& addHeroine() {
        dw::Object& o = scene->createObject("Yuri");
        o.setTag("Player");
        GoMain& goMain = o.addComponent<GoMain>();
        goMain.setEnabled(false);
        o.addComponent<ManageData>().script = dw::ComponentRef<GoMain>(&goMain);
        return o;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.step();
        }
    }
    /// Steps until the active scene changes (at most `limit` frames); its name then.
    std::string stepUntilSceneChanges(int limit = 120) {
        const std::string before = engine.scenes().active().name();
        for (int i = 0; i < limit && engine.scenes().active().name() == before; ++i) {
            engine.step();
        }
        return engine.scenes().active().name();
    }
    void press(const std::string& key) {
        events->queued.push_back(dw::InputEvent::keyDown(key));
        events->queued.push_back(dw::InputEvent::keyUp(key));
    }

    void unbuild(const std::string& name) {
        auto list = engine.scenes().sceneList();
        list[static_cast<std::size_t>(engine.scenes().buildIndexOf(name))].path =
            "Scenes/Not Built.scene.json";
        engine.scenes().setSceneList(list);
    }

    std::filesystem::path savePath() const { return folder / "SaveData.json"; }
    DataToSave saved() const {
        std::ifstream in(savePath(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return DataToSave::FromJson(s.str());
    }

    dw::Engine engine;
    QueuedInput* events = nullptr;
    dw::Scene* scene = nullptr;
    std::filesystem::path folder;
};

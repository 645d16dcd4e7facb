#pragma once

#include "Data/Score.h"
#include "Dialog.h"
#include "DialogManager.h"
#include "ManageData.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/StringTables.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

/// Hands the events queued by the test to the next frame.
class PushSource : public dw::InputSource {
public:
    std::vector<dw::InputEvent> queued;
    void poll(const dw::PollContext&, std::vector<dw::InputEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
};

/// The game's first scenes, in build order, as the dialogue rules see them.
inline const std::vector<std::string> kScenes = {"Main Menu", "Opening", "Darkness", "Level 1",
                                                 "Level 2",   "Level 3", "Level 4",  "Level 5",
                                                 "Level 6",   "Level 7", "Fight"};

/// An engine with scripted input, the dialogue test tables, an empty game state and its own data
/// folder. Scenes are empty until a test builds the dialogue box into them.
class DialogueTest : public ::testing::Test {
protected:
    DialogueTest() {
        auto source = std::make_unique<PushSource>();
        events = source.get();
        engine.addSystem(std::make_unique<dw::Input>()).setSource(std::move(source));
        engine.addSystem(std::make_unique<dw::AnimationSystem>());
        dw::StringTables::setAssetRoot(DW_TEST_FIXTURES "/dialogue");
        dw::AnimationLibrary::setAssetRoot(DW_TEST_FIXTURES "/dialogue");
        dw::Localization::setSelectedLocale({"en"});
        DefaultNamespace::Score::Reset();
        dataDir = std::filesystem::temp_directory_path() /
                  ("dewfall-dialogue-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        dw::setPersistentDataPath(dataDir);
        std::vector<dw::SceneInfo> list;
        for (const std::string& name : kScenes) {
            list.push_back({name, ""});
        }
        engine.scenes().setSceneList(list);
        engine.scenes().setBuilder([](dw::Scene&, const dw::SceneInfo&) {});
    }
    ~DialogueTest() override {
        dw::setPersistentDataPath({});
        std::filesystem::remove_all(dataDir);
        dw::Localization::setSelectedLocale({"en"});
    }

    /// Makes `name` the active scene, at its build index.
    dw::Scene& enter(const std::string& name) {
        scene = &engine.scenes().createEmpty(name, engine.scenes().buildIndexOf(name));
        return *scene;
    }

    /// The dialogue box, both portraits, Yuri's figure, the screen fade, the quick menu button
    /// and the manager on "dialog area", as the level UI holds them.
    DialogManager& buildDialogUi() {
        box = &scene->createObject("Dialog Box");
        box->setActive(false);
        label = &scene->createObject("Dialog Text", box).addComponent<dw::TextLabel>();
        yuriImage = &scene->createObject("Yuri Portrait", box).addComponent<dw::Image>();
        hottieImage = &scene->createObject("Hottie Portrait", box).addComponent<dw::Image>();
        figure = &scene->createObject("Yuri Figure");
        figure->setActive(false);
        figure->addComponent<dw::Image>();
        figureAnimator = &figure->addComponent<dw::Animator>();
        figureAnimator->controller = &dw::AnimationLibrary::get("Figure");
        dw::Object& fade = scene->createObject("Fade");
        fade.addComponent<dw::Image>();
        fadeAnimator = &fade.addComponent<dw::Animator>();
        fadeAnimator->controller = &dw::AnimationLibrary::get("Fade");
        dw::Object& quick = scene->createObject("Quick Menu");
        quick.setTag("quick menu (idk)");
        quickMenu = &quick.addComponent<dw::Button>();

        dw::Object& area = scene->createObject("dialog area");
        area.addComponent<ManageData>();
        DialogManager& m = area.addComponent<DialogManager>();
        m.dialogBox = box->ref();
        m.dialogText = label;
        m.yuriRenderer = yuriImage;
        m.hottieRenderer = hottieImage;
        m.fadeAnimator = fadeAnimator;
        m.yuri = figure->ref();
        m.yuriYay = dw::SpriteRef(&sprites[0]);
        m.yuriYes = dw::SpriteRef(&sprites[1]);
        m.yuriHm = dw::SpriteRef(&sprites[2]);
        m.yuriHach = dw::SpriteRef(&sprites[3]);
        m.yuriArgh = dw::SpriteRef(&sprites[4]);
        m.hottieHey = dw::SpriteRef(&sprites[5]);
        m.hottieOh = dw::SpriteRef(&sprites[6]);
        m.hottieYes = dw::SpriteRef(&sprites[7]);
        m.thatOneLocalisedStringThatIsSpecialInLevelSeven = {"Talk", "special"};
        manager = &m;
        return m;
    }

    /// The name of the sprite an image shows, or "" for none.
    static std::string shown(const dw::Image& image) {
        return image.overrideSprite ? image.overrideSprite->name : "";
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.step();
        }
    }
    /// A key pressed and let go: down in the next frame, up in the one after. Step two frames
    /// before the next press, or it waits a frame behind this one's release.
    void press(const std::string& key) {
        events->queued.push_back(dw::InputEvent::keyDown(key));
        events->queued.push_back(dw::InputEvent::keyUp(key));
    }
    void finger(dw::TouchPhase phase, float y, int id = 0) {
        events->queued.push_back(dw::InputEvent::touch(id, phase, {400.0f, y}));
    }
    /// A short tap at height `y`: down in the next frame, up in the one after.
    void tap(float y = 200.0f) {
        finger(dw::TouchPhase::Began, y);
        finger(dw::TouchPhase::Ended, y);
    }
    /// Taps and waits until the finger has been gone for a frame, so the next tap counts.
    void tapAndLift(float y = 200.0f) {
        tap(y);
        step(3);
    }
    /// Steps until the line being typed is complete (at most `limit` frames).
    void typeOut(int limit = 600) {
        for (int i = 0; i < limit && manager->isWriting(); ++i) {
            step();
        }
        ASSERT_FALSE(manager->isWriting()) << "still typing after " << limit << " frames";
    }

    static dw::Sprite named(const std::string& name) {
        dw::Sprite s;
        s.name = name;
        return s;
    }

    static Dialog block(const std::string& name, const std::string& expression,
                        std::vector<std::string> keys) {
        std::vector<dw::LocalizedString> lines;
        for (const std::string& k : keys) {
            lines.push_back({"Talk", k});
        }
        return Dialog(name, expression, lines);
    }

    dw::Engine engine;
    PushSource* events = nullptr;
    std::filesystem::path dataDir;
    dw::Scene* scene = nullptr;
    DialogManager* manager = nullptr;
    dw::Object* box = nullptr;
    dw::TextLabel* label = nullptr;
    dw::Image* yuriImage = nullptr;
    dw::Image* hottieImage = nullptr;
    dw::Object* figure = nullptr;
    dw::Animator* figureAnimator = nullptr;
    dw::Animator* fadeAnimator = nullptr;
    dw::Button* quickMenu = nullptr;
    dw::Sprite sprites[8] = {named("portraits/yuri_yay"),  named("portraits/yuri_yes"),
                             named("portraits/yuri_hm"),   named("portraits/yuri_hach"),
                             named("portraits/yuri_argh"), named("portraits/hottie_hey"),
                             named("portraits/hottie_oh"), named("portraits/hottie_yes")};
};

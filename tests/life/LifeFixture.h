#pragma once

#include "Data/Score.h"
#include "GameErrors.h"
#include "GameTypes.h"

#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedSource.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace life {

/// Counts the reports its object hears, by the other object's name.
class Ears : public dw::Component {
public:
    std::map<std::string, int> collisions;
    std::map<std::string, int> enters;
    std::map<std::string, int> exits;
    void OnCollisionEnter(dw::Object& other) override { ++collisions[other.name()]; }
    void OnTriggerEnter(dw::Object& other) override { ++enters[other.name()]; }
    void OnTriggerExit(dw::Object& other) override { ++exits[other.name()]; }
    static void reflect(dw::TypeBuilder<Ears>&) {}
};

/// The game's systems and types, headless, saves in a fresh folder, `Score` reset, and scenes
/// built from the real prefabs with input from a script.
class LifeWorld : public ::testing::Test {
protected:
    LifeWorld()
        : input(engine.addSystem(std::make_unique<dw::Input>())),
          loader(engine, dw::defaultAssetRoot()) {
        engine.addSystem(std::make_unique<dw::UiSystem>(engine));
        engine.addSystem(
            std::make_unique<dw::Physics>(dw::PhysicsSettings::load(dw::defaultAssetRoot())));
        engine.addSystem(std::make_unique<dw::AnimationSystem>());
        engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        engine.types().add<Ears>("Ears");
        installGameErrorHandler(engine);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        data = std::filesystem::temp_directory_path() /
               ("dewfall-life-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                info->name());
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        dw::setPersistentDataPath(data);
        DefaultNamespace::Score::Reset();
        DefaultNamespace::Score::TouchesInUse.clear();
    }
    ~LifeWorld() override {
        dw::setPersistentDataPath({});
        std::filesystem::remove_all(data);
    }

    /// Builds `objects` (a JSON array) into a fresh scene of that name and build index.
    dw::Scene& load(const std::string& objects, const std::string& name = "Level 1",
                    int buildIndex = 3) {
        scene = &engine.scenes().createEmpty(name, buildIndex);
        loader.buildFromText(*scene, R"({"objects": )" + objects + "}", "test.scene.json");
        return *scene;
    }
    void play(const std::string& script) {
        input.setSource(dw::ScriptedSource::fromText(script, "test script"));
    }
    void run(int frames) { engine.run(static_cast<std::uint64_t>(frames)); }

    std::filesystem::path savePath() const { return data / "SaveData.json"; }
    nlohmann::json saved() const {
        std::ifstream in(savePath());
        std::stringstream s;
        s << in.rdbuf();
        return nlohmann::json::parse(s.str());
    }

    dw::Engine engine;
    dw::Input& input;
    dw::SceneLoader loader;
    dw::Scene* scene = nullptr;
    std::filesystem::path data;
};

} // namespace life

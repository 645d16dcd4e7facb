#pragma once

#include "Data/Score.h"
#include "GameErrors.h"
#include "GameTypes.h"
#include "PlayerLife.h"
#include "PlayerMovement.h"

#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "player/PrefabWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace life {

/// Where the tests put their thorns across the level.
inline constexpr float kThornsX = 400.0f;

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

/// Records where its object stands in each of its frame steps: added after the game's
/// components, it sees what they left before physics moves anything.
class Where : public dw::Component {
public:
    std::vector<dw::Vec3> seen;
    void Update() override { seen.push_back(transform().position()); }
    static void reflect(dw::TypeBuilder<Where>&) {}
};

/// The game's systems and types, headless, saves in a fresh folder, `Score` reset, and scenes
/// built from the real prefabs with input from a script.
class LifeWorld : public PrefabWorld {
public:
    LifeWorld() {
        engine.types().add<Ears>("Ears");
        engine.types().add<Where>("Where");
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
    /// Presses `key` in the next frame and lets it go in the one after.
    void press(const std::string& key) {
        const std::uint64_t f = engine.time().frameCount() + 1;
        play(std::to_string(f) + " down " + key + "\n" + std::to_string(f + 1) + " up " + key +
             "\n");
    }

    /// A level as the game builds one, from the real prefabs: a floor whose top is at y = 0, the
    /// level interface, the heroine standing at x = 0 wired to her hearts and counter, the spirit,
    /// a first checkpoint behind her, then `more` (JSON objects, comma first).
    dw::Scene& level(const std::string& more = "", const std::string& name = "Level 1",
                     int buildIndex = 3) {
        load(R"([
          {"name": "floor", "layer": 3, "position": [0, -50],
           "components": [{"type": "BoxCollider2D", "size": [40000, 100]}]},
          {"prefab": "LevelUi"},
          {"prefab": "Yuri", "position": [0, 87.5], "set": {
            "PlayerLife": {"heart1": "Level UI/Hearts/heart 1", "Heart2": "Level UI/Hearts/heart 2",
                           "Heart3": "Level UI/Hearts/heart 3"},
            "ItemCollector": {"collectibleText": "Level UI/Moisture/Counter",
              "speechBubble": "Level UI/Lever Button/Speech Bubble Container/Speech Bubble",
              "fragment": "fragment"}}},
          {"prefab": "Spirit", "position": [600, 100], "set": {"SpiritChecki": {"player": "Yuri"}}},
          {"prefab": "Checkpoint", "name": "first checkpoint", "position": [-300, 80],
           "set": {"Checkpoint": {"manageData": "Yuri", "firstCheckpointOfLevel": true}}},
          {"prefab": "Fragment", "position": [5000, 100]})" +
                 more + "]",
             name, buildIndex);
        yuri = scene->find("Yuri");
        life = yuri->getComponent<PlayerLife>();
        movement = yuri->getComponent<PlayerMovement>();
        body = yuri->getComponent<dw::Rigidbody2D>();
        anim = yuri->getComponent<dw::Animator>();
        return *scene;
    }
    /// Puts her at (x, feet + her half height), still, and lets `frames` frames run.
    void standAt(float x, float feet = 0.0f, int frames = 30) {
        body->setPosition({x, feet + 87.5f});
        body->setVelocity({0.0f, 0.0f});
        yuri->transform().setPosition({x, feet + 87.5f, 0.0f});
        run(frames);
    }
    /// Which of the three heart icons show, first to third.
    std::string hearts() const {
        std::string out;
        for (const char* h :
             {"Level UI/Hearts/heart 1", "Level UI/Hearts/heart 2", "Level UI/Hearts/heart 3"}) {
            out += scene->findPath(h)->getComponent<dw::Image>()->enabled() ? "#" : ".";
        }
        return out;
    }
    int animState() const { return anim->getInteger(PlayerLife::State); }
    std::string baseState() const { return anim->currentStateName(0); }

    dw::Object* yuri = nullptr;
    PlayerLife* life = nullptr;
    PlayerMovement* movement = nullptr;
    dw::Rigidbody2D* body = nullptr;
    dw::Animator* anim = nullptr;

    std::filesystem::path savePath() const { return data / "SaveData.json"; }
    nlohmann::json saved() const {
        std::ifstream in(savePath());
        std::stringstream s;
        s << in.rdbuf();
        return nlohmann::json::parse(s.str());
    }

    dw::Scene* scene = nullptr;
    std::filesystem::path data;
};

} // namespace life

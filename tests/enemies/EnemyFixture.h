/*
 * Gives each test a headless engine with the game's types and systems, and short helpers to drive
 * it. A test calls build to turn JSON into a scene, may set scripted input with play, advances
 * with frames, and reads the outcome through at, get and where. Those three go through the scene
 * pointer, so build has to succeed first. The score and the save folder setting outlive a fixture,
 * so both are reset before and after each test.
 */
#pragma once

#include "Data/Score.h"
#include "GameTypes.h"

#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SimulatedAudio.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace enemies {

/// Simulated audio that also counts how often each clip was started.
class CountingAudio : public dw::SimulatedAudio {
public:
    using SimulatedAudio::SimulatedAudio;
    // Clips are counted by file name without folder or extension, so two clips with the same stem
    // in different folders share one count.
    Voice play(const dw::AudioClip& clip, bool loop, float volume) override {
        ++plays[std::filesystem::path(clip.path).stem().string()];
        return SimulatedAudio::play(clip, loop, volume);
    }
    std::map<std::string, int> plays;
};

/// The game's data and types in a headless engine with physics, animation, counted audio and
/// scripted input; scenes are JSON text over the game's prefabs. Saves go to a folder of the
/// test's own, and the game state record starts as a new game.
class EnemyFixture : public ::testing::Test {
protected:
    EnemyFixture() : engine(dw::EngineConfig{true, dw::defaultAssetRoot()}) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id plus test name gives each test its own save folder, even when several test
        // processes run at once.
        folder = std::filesystem::temp_directory_path() /
                 ("dewfall-enemies-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder);
        dw::setPersistentDataPath(folder);
        DefaultNamespace::Score::Reset();
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        input = &engine.addSystem(std::make_unique<dw::Input>());
        engine.addSystem(
            std::make_unique<dw::Physics>(dw::PhysicsSettings::load(dw::defaultAssetRoot())));
        engine.addSystem(std::make_unique<dw::AnimationSystem>());
        auto backend = std::make_unique<CountingAudio>(engine.time());
        // The plain pointer is taken before the move, because afterwards the audio system owns the
        // backend and `backend` is null.
        audio = backend.get();
        engine.addSystem(std::make_unique<dw::AudioSystem>(engine, std::move(backend)));
        loader = std::make_unique<dw::SceneLoader>(engine, dw::defaultAssetRoot());
        dw::installTiledMaps(*loader);
    }
    ~EnemyFixture() override {
        // The error_code form reports failure without a filesystem exception; one escaping a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        dw::setPersistentDataPath({});
        DefaultNamespace::Score::Reset();
    }

    /// Builds `objects` (a JSON array) into a fresh scene; a saver comes with it.
    dw::Scene& build(const std::string& objects, const std::string& sceneName = "Level 2",
                     int buildIndex = 4) {
        dw::Scene& s = engine.scenes().createEmpty(sceneName, buildIndex);
        // Everything after the first '[' is spliced in behind the saver, and the closing bracket
        // comes from `objects` itself: [{"name": "p"}] becomes {"objects": [saver, {"name":
        // "p"}]}. The array needs at least one object, since a comma already follows the saver.
        loader->buildFromText(
            s,
            R"({"objects": [{"name": "saver", "components": [{"type": "ManageData"}]}, )" +
                objects.substr(objects.find('[') + 1) + "}",
            "test.scene.json");
        // Set only once loading has succeeded; after a throw the pointer still has its earlier
        // value.
        scene = &s;
        return s;
    }
    /// The message of the DataError that building `objects` throws, or "".
    std::string errorOf(const std::string& objects) {
        // Only DataError is caught; another exception type goes through and fails the test.
        try {
            build(objects);
        } catch (const dw::DataError& e) {
            return e.what();
        }
        return "";
    }
    void play(const std::string& script) {
        input->setSource(dw::ScriptedSource::fromText(script, "test script"));
    }
    // `n` must not be negative: the cast would turn -1 into an enormous frame count.
    void frames(int n) { engine.run(static_cast<std::uint64_t>(n)); }
    dw::Object& at(const std::string& path) {
        dw::Object* o = scene->findPath(path);
        // Throwing makes a mistyped path fail just this test with its name in the message, where a
        // null reference would crash the run.
        if (o == nullptr) {
            throw std::runtime_error("no object " + path);
        }
        return *o;
    }
    template <class T> T& get(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (c == nullptr) {
            throw std::runtime_error("no such component on " + path);
        }
        return *c;
    }
    dw::Vec2 where(const std::string& path) { return at(path).transform().position().xy(); }
    std::filesystem::path saveFile() const { return folder / "SaveData.json"; }

    std::filesystem::path folder;
    // Declared before the loader, which is built on it, so the loader is destroyed first.
    dw::Engine engine;
    // Not owned: this and `audio` point at objects held by the engine's systems.
    dw::Input* input = nullptr;
    CountingAudio* audio = nullptr;
    std::unique_ptr<dw::SceneLoader> loader;
    dw::Scene* scene = nullptr;
};

} // namespace enemies

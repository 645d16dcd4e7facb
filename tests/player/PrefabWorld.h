/*
 * Sets up an engine with input, UI, physics, animation and audio, then registers the engine's and
 * the game's types so that the loader can build prefabs from them. A test gives play() its input
 * script and then moves time on with run().
 */
#pragma once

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
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

/// The game's systems and types, headless, with input from a script, for scenes built from the
/// real prefabs.
class PrefabWorld : public ::testing::Test {
public:
    PrefabWorld()
        : input(engine.addSystem(std::make_unique<dw::Input>())),
          loader(engine, dw::defaultAssetRoot()) {
        engine.addSystem(std::make_unique<dw::UiSystem>(engine));
        engine.addSystem(
            std::make_unique<dw::Physics>(dw::PhysicsSettings::load(dw::defaultAssetRoot())));
        engine.addSystem(std::make_unique<dw::AnimationSystem>());
        engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
    }

    void play(const std::string& script) {
        input.setSource(dw::ScriptedSource::fromText(script, "test script"));
    }
    // The count must not be negative: the unsigned cast would turn -1 into an enormous number of
    // frames.
    void run(int frames) { engine.run(static_cast<std::uint64_t>(frames)); }

    // Declared first because the input reference and the loader are initialised from it; the input
    // system itself belongs to the engine.
    dw::Engine engine;
    dw::Input& input;
    dw::SceneLoader loader;
};

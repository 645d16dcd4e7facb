/*
 * Builds a small test level as scene text and runs it in an engine without a window. The text
 * function picks the component references and the jump binding for one of two movement and
 * touch-driver pairs, then splices them around the prefab names. The fixture sets up the engine's
 * systems and registers the component types first, so a test can load that text, queue scripted
 * input and step frames.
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

// A floor, the camera, the heroine and the touch controls, wired as a level wires them.
inline std::string level(const std::string& heroine, const std::string& movement,
                         const std::string& touchDriver) {
    // Only this exact name selects the first pair; any other string gets the wiring of the second.
    const bool keyboardPair = movement == "PlayerMovement";
    // Starts with a comma because it is appended to the onPointerDown array, after the JumpButton
    // entry.
    const std::string jumpCall =
        keyboardPair
            ? R"(, {"target": "Yuri", "component": "MobileControls", "operation": "Jump"})"
            : R"(, {"target": "Yuri", "component": "MobileControlsNew", "operation": "Jump"})";
    // The knob and jump button go to the movement component only in the second pair; in the first,
    // the touch driver holds them.
    const std::string movementRefs =
        keyboardPair ? R"("camera": "Main Camera")"
                     : R"("camera": "Main Camera", "joystickBehaviour": "TouchControls/knob",
                          "jumpButton": "TouchControls/jump button")";
    const std::string driverRefs =
        keyboardPair ? R"("camera": "Main Camera", "joystickBehaviour": "TouchControls/knob",
                          "jumpButton": "TouchControls/jump button")"
                     : R"("joystickBehaviour": "TouchControls/knob",
                          "jumpButton": "TouchControls/jump button")";
    // An empty object keeps the joystick's entry valid JSON when there is nothing to set.
    const std::string joystickRefs = keyboardPair ? R"({"playerMovement": "Yuri"})" : "{}";
    // The floor is 100 high and centred at -50, so its top is at 0; the heroine's 175-high
    // collider, centred at 87.5, starts with its feet on it.
    return R"({"objects": [
      {"name": "floor", "layer": 3, "position": [0, -50],
       "components": [{"type": "BoxCollider2D", "size": [20000, 100]}]},
      {"prefab": "PlayerCamera", "set": {"FollowCamera": {"follow": "Yuri"}}},
      {"prefab": ")" +
           heroine + R"(", "position": [0, 87.5], "set": {
         ")" +
           movement + R"(": {)" + movementRefs + R"(},
         ")" +
           touchDriver + R"(": {)" + driverRefs + R"(}}},
      {"prefab": "TouchControls", "set": {
         "knob:JoystickBehaviour": )" +
           joystickRefs + R"(,
         "jump button:Button": {"onPointerDown": [
           {"target": ".", "component": "JumpButton", "operation": "OnPointerDown"})" +
           jumpCall + R"(]}}}
    ]})";
}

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
    // A negative count would wrap to a huge unsigned one.
    void run(int frames) { engine.run(static_cast<std::uint64_t>(frames)); }

    // Declared before the input and the loader, whose initializers use it.
    dw::Engine engine;
    dw::Input& input;
    dw::SceneLoader loader;
};

#pragma once

#include "GameTypes.h"

#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#include <memory>

/// The headless game the benchmarks play: every engine and game type, and the systems a level
/// needs (input, UI, animation, audio).
inline void addGameSystems(dw::Engine& engine) {
    dw::registerEngineTypes(engine.types());
    registerGameTypes(engine.types());
    engine.addSystem(std::make_unique<dw::Input>());
    engine.addSystem(std::make_unique<dw::UiSystem>(engine));
    engine.addSystem(std::make_unique<dw::AnimationSystem>());
    engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
}

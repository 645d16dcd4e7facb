// One frame of the busiest enemy scene, "Level 2", headless: every spider walking its patrol or
// its thread and every rock falling again as soon as it lands. Against the same world with every
// game component switched off (the engine, its physics and animation alone), the difference is
// what the game's logic costs. Goals: the logic costs less than the physics; the whole frame is
// well under 1 ms.
#include "FallingRock.h"
#include "GameSystems.h"
#include "GameTypes.h"

#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/DataFolder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

struct World {
    World() : engine(dw::EngineConfig{true, DW_SOURCE_ASSETS}) {
        dw::setPersistentDataPath(std::filesystem::temp_directory_path() / "dewfall-bench-enemies");
        addGameSystems(engine);
        loader = std::make_unique<dw::SceneLoader>(engine, DW_SOURCE_ASSETS);
        dw::installTiledMaps(*loader);
        loader->install();
        scene = &engine.scenes().loadNow("Level 2");
        engine.step();
    }

    /// Rocks that have landed fall again.
    void dropRocks() {
        scene->forEach([](dw::Object& o) {
            if (auto* rock = o.getComponent<FallingRock>(); rock && !rock->enabled()) {
                rock->hasFallen = false;
                rock->setEnabled(true);
            }
        });
    }

    /// Switches off every component the game registers and the engine does not.
    void gameOff() {
        dw::TypeRegistry engineOnly;
        dw::registerEngineTypes(engineOnly);
        scene->forEach([&](dw::Object& o) {
            for (const auto& c : o.components()) {
                if (c->type() != nullptr && engineOnly.find(c->type()->name) == nullptr) {
                    c->setEnabled(false);
                }
            }
        });
    }

    dw::Engine engine;
    std::unique_ptr<dw::SceneLoader> loader;
    dw::Scene* scene = nullptr;
};

void BM_Level2Frame(benchmark::State& state) {
    World world;
    const bool withGame = state.range(0) != 0;
    if (!withGame) {
        world.gameOff();
    }
    for (auto _ : state) {
        if (withGame) {
            world.dropRocks();
        }
        world.engine.step();
    }
    state.SetLabel(withGame ? "spiders walking, rocks falling" : "no game component");
}

BENCHMARK(BM_Level2Frame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

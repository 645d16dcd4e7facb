// Building a scene from its file: a flat scene of N root objects, each with one component
// field and a reference to the previous object. The time per object should stay flat as N
// grows (a load is linear in the objects). BM_ReloadLevel: a level of the game loaded again, from
// the files and converted maps its first load kept, as a respawn or a prepared load builds it
// (only its objects are made; the old copy is torn down).
#include "GameSystems.h"
#include "engine/Modules.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string flatScene(int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        text += i == 0 ? "" : ",";
        text += R"({"name": "prop )" + std::to_string(i) + R"(", "id": "p)" + std::to_string(i) +
                R"(", "position": [)" + std::to_string(i * 10) +
                R"(, 0], "components": [{"type": "SpriteRenderer", "orderInLayer": 1}]})";
    }
    return text + "]}";
}

void BM_LoadFlatScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = flatScene(count);
    for (auto _ : state) {
        dw::Engine engine;
        dw::registerEngineTypes(engine.types());
        dw::SceneLoader loader(engine, DW_SOURCE_ASSETS);
        dw::Scene& scene = engine.scenes().createEmpty("Bench");
        loader.buildFromText(scene, text, "bench.scene.json");
        benchmark::DoNotOptimize(scene.roots().size());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

BENCHMARK(BM_LoadFlatScene)
    ->RangeMultiplier(4)
    ->Range(2500, 160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReloadLevel(benchmark::State& state) {
    dw::Engine engine{dw::EngineConfig{true, dw::defaultAssetRoot()}};
    addGameSystems(engine);
    dw::SceneLoader loader(engine, dw::defaultAssetRoot());
    dw::installTiledMaps(loader);
    loader.install();
    const std::string name = "Level " + std::to_string(state.range(0));
    engine.scenes().loadNow(std::string_view(name));
    for (auto _ : state) {
        engine.scenes().loadNow(std::string_view(name));
    }
}
BENCHMARK(BM_ReloadLevel)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

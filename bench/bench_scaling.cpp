// How a headless frame grows with the size of a level: the level's own map placed once, twice or
// four times (the copies far below the first, under names of their own and with their saved ids
// moved, so every id and path in them is fresh and no copy meets another), played a second, then
// each frame timed for the median and the 99th percentile. A frame linear in the level costs the
// same per object at every size:
//
//     build/bench/bench_scaling            # Level 4 at x1, x2 and x4
//
// Arguments: the level's number and the number of copies.
#include "GameSystems.h"
#include "GameTypes.h"
#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/input/Input.h"
#include "engine/platform/AssetFiles.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Far enough below the level that nothing of one copy reaches another.
constexpr float kCopyDrop = 40000.0f;
/// Added to the saved ids ("CollectibleId.id", "SpiderId.id", ...) of each copy.
constexpr int kIdStep = 100000;

namespace fs = std::filesystem;

/// An asset folder that is the game's, plus maps of its own: the copies live there.
class AssetsWithCopies {
public:
    AssetsWithCopies() {
        root_ = fs::temp_directory_path() / ("dewfall-scaling-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Levels");
        const fs::path game = dw::defaultAssetRoot();
        for (const fs::directory_entry& e : fs::directory_iterator(game)) {
            if (e.path().filename() != "Levels") {
                fs::create_symlink(e.path(), root_ / e.path().filename());
            }
        }
        for (const fs::directory_entry& e : fs::directory_iterator(game / "Levels")) {
            fs::create_symlink(e.path(), root_ / "Levels" / e.path().filename());
        }
    }
    ~AssetsWithCopies() { fs::remove_all(root_); }
    AssetsWithCopies(const AssetsWithCopies&) = delete;
    AssetsWithCopies& operator=(const AssetsWithCopies&) = delete;

    const fs::path& root() const { return root_; }

    /// Writes copy `n` of `map` (a path under the asset root) with its ids moved; returns its path.
    std::string copyOfMap(const std::string& map, int n) const {
        std::ifstream in(root_ / map);
        nlohmann::json doc = nlohmann::json::parse(in);
        moveIds(doc, n * kIdStep);
        const fs::path rel = fs::path(map).parent_path() /
                             (fs::path(map).stem().string() + "_copy" + std::to_string(n) + ".tmj");
        std::ofstream(root_ / rel) << doc.dump();
        return rel.generic_string();
    }

private:
    static void moveIds(nlohmann::json& j, int by) {
        if (j.is_object()) {
            const auto name = j.find("name");
            const auto value = j.find("value");
            if (name != j.end() && value != j.end() && name->is_string() &&
                value->is_number_integer() && name->get<std::string>().ends_with("Id.id")) {
                *value = value->get<int>() + by;
            }
        }
        if (j.is_structured()) {
            for (nlohmann::json& child : j) {
                moveIds(child, by);
            }
        }
    }

    fs::path root_;
};

/// The level's scene file with its map object ("map" key) repeated `copies` times.
std::string levelWithCopies(const AssetsWithCopies& assets, dw::SceneLoader& loader,
                            const std::string& file, int copies) {
    nlohmann::json doc = loader.document(file);
    nlohmann::json& objects = doc["objects"];
    const auto map = std::find_if(objects.begin(), objects.end(),
                                  [](const nlohmann::json& o) { return o.contains("map"); });
    if (map == objects.end()) {
        return {};
    }
    const nlohmann::json original = *map;
    for (int i = 1; i < copies; ++i) {
        nlohmann::json copy = original;
        copy["name"] = original.value("name", std::string("map")) + " copy " + std::to_string(i);
        copy["map"] = assets.copyOfMap(original["map"].get<std::string>(), i);
        copy["position"] = {0.0f, -kCopyDrop * static_cast<float>(i), 0.0f};
        objects.push_back(copy);
    }
    return doc.dump();
}

void BM_LevelHeadlessScaling(benchmark::State& state) {
    const std::string name = "Level " + std::to_string(state.range(0));
    const int copies = static_cast<int>(state.range(1));
    dw::Engine engine{dw::EngineConfig{true, dw::defaultAssetRoot()}};
    addGameSystems(engine);
    const AssetsWithCopies assets;
    dw::SceneLoader loader(engine, assets.root());
    dw::installTiledMaps(loader);
    loader.install();
    const int index = engine.scenes().buildIndexOf(name);
    if (index < 0) {
        state.SkipWithError("not built yet");
        return;
    }
    const std::string file = engine.scenes().sceneList()[static_cast<std::size_t>(index)].path;
    const std::string text = levelWithCopies(assets, loader, file, copies);
    if (text.empty()) {
        state.SkipWithError("the level places no map");
        return;
    }
    engine.scenes().setBuilder([&](dw::Scene& scene, const dw::SceneInfo& info) {
        loader.buildFromText(scene, text, info.path);
    });
    const dw::Scene& scene = engine.scenes().loadNow(index);
    for (int i = 0; i < 60; ++i) {
        engine.step();
    }
    std::vector<double> us;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.step();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(d.count());
        us.push_back(d.count() * 1e6);
    }
    std::sort(us.begin(), us.end());
    const double objects = static_cast<double>(scene.objectCount());
    const double p50 = us[us.size() / 2];
    state.counters["objects"] = objects;
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["ns_per_object"] = p50 * 1000.0 / objects;
    state.SetLabel(name + " x" + std::to_string(copies));
}
BENCHMARK(BM_LevelHeadlessScaling)
    ->ArgsProduct({{4}, {1, 2, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// The cost of one frame of the core loop: 10,000 objects with one trivial component each, running
// and paused (a menu over the level: nothing updates, the loop still walks the objects).
// Goal: under 1 ms a frame.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Counter : public dw::Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

void BM_FrameOf10000Objects(benchmark::State& state) {
    dw::Engine engine;
    dw::Scene& scene = engine.scenes().createEmpty("Bench");
    const int count = static_cast<int>(state.range(0));
    // A shallow tree, as levels have: groups of props under a few parents.
    dw::Object* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            group = &scene.createObject("group " + std::to_string(i / 100));
        }
        scene.createObject("prop " + std::to_string(i), group).addComponent<Counter>();
    }
    engine.step();
    const int holder = 0;
    if (state.range(1) != 0) {
        engine.time().holdPause(&holder);
    }
    for (auto _ : state) {
        engine.step();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_FrameOf10000Objects)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->ArgNames({"objects", "paused"})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

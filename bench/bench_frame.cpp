// The cost of one frame of the core loop: 10,000 objects with one trivial component each.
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
    for (auto _ : state) {
        engine.step();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_FrameOf10000Objects)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

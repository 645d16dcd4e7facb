// Cost of the UI each frame: laying out a dialogue line (a typed line is laid out again every
// frame) and the press phase with a finger dragged over a screen full of elements.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string kLine = "იური, ცვრის პატარა სულო, გაიღვიძე. ობობებმა წყალი წაიღეს და ქსელებში "
                          "დამალეს. წამოდი, ვიპოვოთ ის, რაც გატყდა.";

void BM_LayoutDialogueLine(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(dw::layoutText(kLine, 40, {1400, 240}, true,
                                                dw::TextLabel::Align::Left,
                                                dw::TextLabel::VerticalAlign::Top));
    }
}
BENCHMARK(BM_LayoutDialogueLine);

/// One finger held down and moving across the screen.
class DragSource : public dw::InputSource {
public:
    void poll(const dw::PollContext& c, std::vector<dw::InputEvent>& out) override {
        out.push_back(
            dw::InputEvent::touch(0, c.frame == 0 ? dw::TouchPhase::Began : dw::TouchPhase::Moved,
                                  {static_cast<float>(c.frame % 1920), 540.0f}));
    }
};

void BM_PressPhaseOverManyElements(benchmark::State& state) {
    dw::Engine engine;
    auto& input = engine.addSystem(std::make_unique<dw::Input>());
    engine.addSystem(std::make_unique<dw::UiSystem>(engine));
    input.setSource(std::make_unique<DragSource>());
    dw::Scene& scene = engine.scenes().createEmpty("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        dw::Object& o = scene.createObject("element " + std::to_string(i));
        o.transform().setPosition({static_cast<float>(i * 37 % 1920), 540.0f, 0.0f});
        o.addComponent<dw::Image>().size = {60, 60};
        if (i % 4 == 0) {
            o.addComponent<dw::Button>();
        }
    }
    for (auto _ : state) {
        engine.step();
    }
}
BENCHMARK(BM_PressPhaseOverManyElements)->Arg(20)->Arg(200);

} // namespace

BENCHMARK_MAIN();

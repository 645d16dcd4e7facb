// Cost of the input phase: a busy frame, key look-ups game code makes many of, and reading a
// long replay.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"

#include <benchmark/benchmark.h>

namespace {

/// Every frame: two keys change, three fingers move, the mouse moves.
std::string busyScript(int frames) {
    // Writes six lines a frame: three touches, two keys and one mouse move. Frame 801 gives finger
    // 2 the line "801 touch 2 moved 1 200", then releases both keys because 801 is odd.
    std::string s;
    for (int f = 0; f < frames; ++f) {
        const std::string at = std::to_string(f) + " ";
        for (int finger = 0; finger < 3; ++finger) {
            // A finger begins on frame 0 and only moves afterwards; none is ever lifted.
            s += at + "touch " + std::to_string(finger) + (f == 0 ? " began " : " moved ") +
                 std::to_string(f % 800) + " " + std::to_string(finger * 100) + "\n";
        }
        s += at + (f % 2 == 0 ? "down" : "up") + " w\n";
        s += at + (f % 2 == 0 ? "down" : "up") + " right\n";
        s += at + "mouse move " + std::to_string(f % 1000) + " 20\n";
    }
    return s;
}

/// The busy frame of busyScript, made on the fly so the benchmark can run any number of frames.
class BusySource : public dw::InputSource {
public:
    // Pushes the same six kinds of event as the script, in the same order, but the mouse shares
    // the fingers' x and so wraps at 800, not 1000.
    void poll(const dw::PollContext& c, std::vector<dw::InputEvent>& out) override {
        const float x = static_cast<float>(c.frame % 800);
        for (int finger = 0; finger < 3; ++finger) {
            out.push_back(dw::InputEvent::touch(
                finger, c.frame == 0 ? dw::TouchPhase::Began : dw::TouchPhase::Moved,
                {x, finger * 100.0f}));
        }
        // Alternating by frame makes every key event a real change of state rather than a repeat.
        const bool down = c.frame % 2 == 0;
        out.push_back(down ? dw::InputEvent::keyDown("w") : dw::InputEvent::keyUp("w"));
        out.push_back(down ? dw::InputEvent::keyDown("right") : dw::InputEvent::keyUp("right"));
        out.push_back(dw::InputEvent::mouseMove({x, 20.0f}));
    }
};

void BM_InputFrame(benchmark::State& state) {
    dw::Engine engine;
    dw::Input& in = engine.addSystem(std::make_unique<dw::Input>());
    in.setSource(std::make_unique<BusySource>());
    engine.scenes().createEmpty("Bench");
    for (auto _ : state) {
        // Steps the input system directly, so the engine's other phases stay out of the timing;
        // the clock must then be advanced by hand.
        in.step(engine);
        engine.time().advance();
        benchmark::DoNotOptimize(in.touchCount());
    }
}
BENCHMARK(BM_InputFrame);

void BM_GetKey(benchmark::State& state) {
    dw::Engine engine;
    dw::Input& in = engine.addSystem(std::make_unique<dw::Input>());
    for (auto _ : state) {
        // No input step has run, so no key is down and each || falls through to the next look-up.
        // That is why an iteration counts as three items.
        benchmark::DoNotOptimize(in.getKey("w") || in.getKeyDown("up") ||
                                 in.getKeyUp("left shift"));
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_GetKey);

void BM_ParseReplay(benchmark::State& state) {
    // The text is built once, outside the timed loop, so only parsing is measured.
    const std::string text = busyScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(dw::parseInputScript(text, "bench"));
    }
    // Items are script lines: 3600 frames of six lines make 21,600 an iteration. The 6 must match
    // what busyScript writes per frame.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 6);
}
BENCHMARK(BM_ParseReplay)->Arg(3600);

} // namespace

BENCHMARK_MAIN();

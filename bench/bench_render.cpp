// Frame cost of drawing: the game's levels (BM_Level*: each frame timed for its p50 and p99),
// and a made-up scene of 2,000 sprites and a level's full UI. "Submit" builds the frame's draw
// list only (no display needed); "Software" also draws it with SDL's software renderer into a
// 1280 x 720 window and shows it, which needs a display:
//
//     xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_render
//
// The argument is the share of sprites inside the view, in percent: 100 is the worst case,
// 25 a level whose sprites spread over four screens.
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"

#include "GameSystems.h"
#include "GameTypes.h"
#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/input/Input.h"
#include "engine/platform/AssetFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSprites = 2000;

const char* const kSpriteNames[] = {
    "props/drop_0",   "props/rock",       "props/web",     "props/spider_walk_r_0",
    "props/lever_on", "props/fragment_1", "yuri/run_r_2",  "cave/crystal_a",
    "props/spirit_2", "cave/grass_a",     "props/barrier", "cave/mushroom",
};

/// A level-like scene: a camera, sprites scattered over `screens` view widths, and the UI a level
/// shows while a dialogue runs (hearts, counter, touch controls, quick menu, dialogue box with a
/// portrait and three lines, tutorial hint).
void buildScene(dw::Engine& engine, float screens) {
    dw::Scene& scene = engine.scenes().createEmpty("Bench");
    dw::Object& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<dw::Camera>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-889.0f * screens, 889.0f * screens);
    std::uniform_real_distribution<float> y(-480.0f, 480.0f);
    for (int i = 0; i < kSprites; ++i) {
        dw::Object& o = scene.createObject("sprite");
        o.transform().setPosition({x(random), y(random), 0.0f});
        auto& r = o.addComponent<dw::SpriteRenderer>();
        r.sprite =
            dw::SpriteRef(&dw::SpriteLibrary::get(kSpriteNames[i % std::size(kSpriteNames)]));
        r.flipX = false;
        r.orderInLayer = i % 5;
    }
    dw::Object& canvas = scene.createObject("Canvas");
    auto image = [&](const char* sprite, float cx, float cy, float w, float h) {
        dw::Object& o = scene.createObject(sprite, &canvas);
        o.transform().setPosition({cx, cy, 0.0f});
        auto& img = o.addComponent<dw::Image>();
        img.sprite = dw::SpriteRef(&dw::SpriteLibrary::get(sprite));
        img.size = {w, h};
    };
    auto text = [&](const std::string& t, float cx, float cy, float w, float h) {
        dw::Object& o = scene.createObject("text", &canvas);
        o.transform().setPosition({cx, cy, 0.0f});
        auto& label = o.addComponent<dw::TextLabel>();
        label.text = t;
        label.size = {w, h};
        label.fontSize = 40.0f;
    };
    for (int i = 0; i < 3; ++i) {
        image("ui/heart_full", 80.0f + i * 90.0f, 1000.0f, 75.0f, 65.0f);
    }
    image("ui/gem_icon", 120.0f, 900.0f, 55.0f, 70.0f);
    text("12/31", 230.0f, 900.0f, 160.0f, 60.0f);
    image("ui/confines", 156.0f, 123.0f, 200.0f, 200.0f);
    image("ui/knob", 156.0f, 123.0f, 100.0f, 100.0f);
    image("ui/jump_button", 1700.0f, 120.0f, 160.0f, 160.0f);
    image("ui/quick_menu_button", 1700.0f, 800.0f, 100.0f, 100.0f);
    image("ui/tutorial_panel", 900.0f, 300.0f, 1000.0f, 200.0f);
    text("Press W or tap the button to jump.", 900.0f, 300.0f, 900.0f, 120.0f);
    image("ui/dialog_box", 960.0f, 160.0f, 1600.0f, 280.0f);
    image("portraits/yuri_hm", 300.0f, 160.0f, 240.0f, 240.0f);
    text("A drop of dew? So that's why I feel so... round. And what held everything together "
         "has broken into fragments, so I free the water and gather them.",
         1050.0f, 160.0f, 1300.0f, 220.0f);
}

/// Seconds per sprite of the whole frame, UI included.
void report(benchmark::State& state, std::size_t quads) {
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["per_sprite"] = benchmark::Counter(
        static_cast<double>(kSprites),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SubmitFrame(benchmark::State& state) {
    dw::Engine engine;
    dw::setScreenSize(1280, 720);
    auto& render = engine.addSystem(std::make_unique<dw::RenderSystem>());
    engine.addSystem(std::make_unique<dw::UiSystem>(engine));
    buildScene(engine, 100.0f / static_cast<float>(state.range(0)));
    render.step(engine);
    for (auto _ : state) {
        render.step(engine);
        benchmark::DoNotOptimize(render.lastFrame().quads().data());
    }
    report(state, render.lastFrame().quads().size());
}
BENCHMARK(BM_SubmitFrame)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

/// Frames drawn into a 1280 x 720 window; `software` forces SDL's software renderer.
void windowFrame(benchmark::State& state, bool software) {
    std::string why;
    if (!dw::displayAvailable(&why)) {
        state.SkipWithError(("no display (" + why + "): run under xvfb-run").c_str());
        return;
    }
    dw::Engine engine;
    dw::WindowOptions options;
    options.softwareRenderer = software;
    options.inputDrainsEvents = false;
    // A screenshot run is not paced to 60 Hz, so the loop measures the drawing alone.
    options.screenshot = "unused.png";
    options.screenshotFrame = ~std::uint64_t{0};
    dw::Window window(options);
    window.attach(engine);
    auto& render = engine.system<dw::RenderSystem>();
    engine.addSystem(std::make_unique<dw::UiSystem>(engine));
    buildScene(engine, 100.0f / static_cast<float>(state.range(0)));
    render.step(engine);
    window.present(engine);
    for (auto _ : state) {
        render.step(engine);
        window.present(engine);
    }
    report(state, render.lastFrame().quads().size());
    render.setTarget(nullptr);
}
void BM_SoftwareFrame(benchmark::State& state) {
    windowFrame(state, true);
}
BENCHMARK(BM_SoftwareFrame)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

/// The renderer the game picks by default (under Xvfb, Mesa's OpenGL on the CPU).
void BM_DefaultRendererFrame(benchmark::State& state) {
    windowFrame(state, false);
}
BENCHMARK(BM_DefaultRendererFrame)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

// The game's own levels, loaded as the app loads them, after a second of play: each frame drawn
// (render phase and present), timed one by one for the median and the 99th percentile. The
// argument is the level's number, 0 the main menu and 8 the fight; one not built yet is skipped.
std::string level(const benchmark::State& state) {
    const auto n = state.range(0);
    return n == 0 ? "Main Menu" : n == 8 ? "Fight" : "Level " + std::to_string(n);
}

struct Game {
    dw::Engine engine{dw::EngineConfig{true, dw::defaultAssetRoot()}};
    std::unique_ptr<dw::SceneLoader> loader;

    Game() {
        addGameSystems(engine);
        loader = std::make_unique<dw::SceneLoader>(engine, dw::defaultAssetRoot());
        dw::installTiledMaps(*loader);
        loader->install();
    }
    bool load(const std::string& scene) {
        try {
            engine.scenes().loadNow(std::string_view(scene));
        } catch (const dw::SceneError&) {
            return false; // a level not built yet
        }
        for (int i = 0; i < 60; ++i) {
            engine.step();
        }
        return true;
    }
};

void percentiles(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

template <class DrawFrame> void levelFrames(benchmark::State& state, DrawFrame draw) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        draw();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(d.count());
        ms.push_back(d.count() * 1000.0);
    }
    percentiles(state, ms);
}

void BM_LevelSubmit(benchmark::State& state) {
    Game game;
    dw::setScreenSize(1280, 720);
    auto& render = game.engine.addSystem(std::make_unique<dw::RenderSystem>());
    if (!game.load(level(state))) {
        state.SkipWithError("not built yet");
        return;
    }
    levelFrames(state, [&] { render.step(game.engine); });
    state.counters["quads"] = static_cast<double>(render.lastFrame().quads().size());
    state.SetLabel(level(state));
}
BENCHMARK(BM_LevelSubmit)->DenseRange(0, 8)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A whole frame of a level as a headless run steps it (input, logic, physics, no drawing).
void BM_LevelHeadlessStep(benchmark::State& state) {
    Game game;
    if (!game.load(level(state))) {
        state.SkipWithError("not built yet");
        return;
    }
    levelFrames(state, [&] { game.engine.step(); });
    state.SetLabel(level(state));
}
BENCHMARK(BM_LevelHeadlessStep)->DenseRange(0, 8)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A level drawn as the game draws it in a 1280 x 720 window; `software` is `--software`.
void levelWindowFrames(benchmark::State& state, bool software) {
    std::string why;
    if (!dw::displayAvailable(&why)) {
        state.SkipWithError(("no display (" + why + "): run under xvfb-run").c_str());
        return;
    }
    Game game;
    dw::WindowOptions options;
    options.softwareRenderer = software;
    options.inputDrainsEvents = false;
    options.screenshot = "unused.png";
    options.screenshotFrame = ~std::uint64_t{0};
    dw::Window window(options);
    window.attach(game.engine);
    if (!game.load(level(state))) {
        state.SkipWithError("not built yet");
        return;
    }
    auto& render = game.engine.system<dw::RenderSystem>();
    levelFrames(state, [&] {
        render.step(game.engine);
        window.present(game.engine);
    });
    state.counters["quads"] = static_cast<double>(render.lastFrame().quads().size());
    state.SetLabel(level(state));
    render.setTarget(nullptr);
}
void BM_LevelSoftwareFrame(benchmark::State& state) {
    levelWindowFrames(state, true);
}
BENCHMARK(BM_LevelSoftwareFrame)->DenseRange(0, 8)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

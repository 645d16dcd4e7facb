// Every committed replay (*.input under tests/ and Assets/) played as
// `dewfall --software-renderer --replay FILE` plays it, in a 1280 x 720 window without pacing,
// each frame timed from the end of the one before to the end of its drawing (its step, a scene
// load in it, the render and the present): the median, the 99th percentile and the longest, with
// its frame number (counted from 1), and how many took over 8.3 ms. The first frame, which starts
// the game from nothing, is given on its own (first_ms). The main thread's own CPU time is counted
// too, which a loaded machine does not inflate: the frame of most (cpu_max_ms, cpu_max_at_frame)
// and how many took over 8.3 ms of it; the costliest frames are printed phase by phase
// (PhaseTimes.h). Scene changes on their own: the longest of the frames that load a scene and of
// each new scene's first frame (change_max_ms, at change_max_at_frame; changes counts the loads).
// Needs a display:
//
//     xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_replays
//
// A replay starts where tools/determinism.sh starts it: the scene a "# scene: NAME" line names,
// else "Level N" for a file named levelN_..., else the first scene.
#include "GameApp.h"
#include "PhaseTimes.h"
#include "WindowPresenter.h"
#include "engine/core/Engine.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
/// How many of a replay's longest frames are shown phase by phase.
constexpr std::size_t kLongestShown = 6;

/// The window, with the time of every frame it shows and the frames that loaded a scene.
class TimedPresenter : public dewfall::Presenter {
public:
    TimedPresenter(const dewfall::Options& options, std::vector<double>& ms,
                   phases::Recorder& phases, std::vector<std::size_t>& loadFrames)
        : window_(options, false), ms_(ms), phases_(phases), loadFrames_(loadFrames) {}

    void attach(dw::Engine& engine) override {
        window_.attach(engine);
        phases::attach(engine, phases_);
        last_ = Clock::now();
        phases_.start();
    }
    bool present(dw::Engine& engine) override {
        const bool more = window_.present(engine);
        phases_.present();
        const Clock::time_point now = Clock::now();
        ms_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
        if (engine.scenes().loads() != loads_) {
            loads_ = engine.scenes().loads();
            loadFrames_.push_back(ms_.size() - 1);
        }
        return more;
    }

private:
    dewfall::WindowPresenter window_;
    std::vector<double>& ms_;
    phases::Recorder& phases_;
    std::vector<std::size_t>& loadFrames_;
    std::uint64_t loads_ = 0;
    Clock::time_point last_;
};

std::string startScene(const fs::path& replay) {
    std::ifstream in(replay);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("# scene: ")) {
            return line.substr(9);
        }
    }
    std::smatch m;
    const std::string name = replay.filename().string();
    if (std::regex_search(name, m, std::regex("^level([0-9]+)_"))) {
        return "Level " + m[1].str();
    }
    return {};
}

void playReplay(benchmark::State& state, const fs::path& replay) {
    std::string why;
    if (!dw::displayAvailable(&why)) {
        state.SkipWithError(("no display (" + why + "): run under xvfb-run").c_str());
        return;
    }
    const fs::path data =
        fs::temp_directory_path() /
        ("dewfall-replay-" + std::to_string(::getpid()) + "-" + replay.stem().string());
    std::vector<double> ms;
    phases::Recorder phases;
    std::vector<std::size_t> loadFrames;
    for (auto _ : state) {
        fs::remove_all(data);
        fs::create_directories(data);
        dewfall::Options options;
        options.softwareRenderer = true;
        options.replay = replay;
        options.dataDir = data;
        if (const std::string scene = startScene(replay); !scene.empty()) {
            options.scene = scene;
        }
        ms.clear();
        phases.frames().clear();
        loadFrames.clear();
        dewfall::GameApp app(options,
                             std::make_unique<TimedPresenter>(options, ms, phases, loadFrames));
        app.run();
    }
    fs::remove_all(data);
    if (ms.empty()) {
        state.SkipWithError("no frame was drawn");
        return;
    }
    phases::report(state, replay.filename().string(), phases.frames(), ms, kLongestShown);
    // The first frame loads the first scene from nothing: that is the cold start, not a late frame.
    state.counters["first_ms"] = ms.front();
    std::size_t changes = 0;
    double changeMax = 0.0;
    std::size_t changeAt = 0;
    for (const std::size_t f : loadFrames) {
        if (f == 0) {
            continue;
        }
        ++changes;
        for (const std::size_t g : {f, f + 1}) {
            if (g < ms.size() && ms[g] > changeMax) {
                changeMax = ms[g];
                changeAt = g + 1;
            }
        }
    }
    state.counters["changes"] = static_cast<double>(changes);
    state.counters["change_max_ms"] = changeMax;
    state.counters["change_max_at_frame"] = static_cast<double>(changeAt);
    ms.erase(ms.begin());
    if (ms.empty()) {
        return;
    }
    const auto longest = std::max_element(ms.begin(), ms.end());
    state.counters["frames"] = static_cast<double>(ms.size() + 1);
    state.counters["max_ms"] = *longest;
    state.counters["max_at_frame"] = static_cast<double>(longest - ms.begin() + 2);
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["over_8.3ms"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 8.3));
}

std::vector<fs::path> committedReplays() {
    const fs::path source = fs::path(DW_SOURCE_ASSETS).parent_path();
    std::vector<fs::path> out;
    for (const char* folder : {"tests", "Assets"}) {
        for (const auto& e : fs::recursive_directory_iterator(source / folder)) {
            // Crash inputs of the fuzzers are not replays of the game.
            if (e.path().extension() == ".input" &&
                e.path().string().find("/fuzz/") == std::string::npos) {
                out.push_back(e.path());
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const fs::path source = fs::path(DW_SOURCE_ASSETS).parent_path();
    for (const fs::path& replay : committedReplays()) {
        benchmark::RegisterBenchmark(fs::relative(replay, source).c_str(),
                                     [replay](benchmark::State& s) { playReplay(s, replay); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

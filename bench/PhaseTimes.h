#pragma once

// Where a replay frame's time goes: a probe system at the end of each frame phase stamps the
// main thread's CPU clock, so each phase's share is the time from the stamp before. Start, Update
// and the routines run between the UI and the animation phases (engine/core/System.h), so they
// count with the animation; loading a scene at the end of the frame counts with the present.
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

#include <time.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace phases {

/// In the order of a frame; the last is the present (and any scene change before it).
inline constexpr std::array<const char*, 7> kNames = {
    "input", "ui", "update+anim", "physics", "camera+audio", "render", "load+present"};
constexpr std::size_t kCount = kNames.size();

/// One frame's phases, in milliseconds of the main thread's own CPU time: what the frame cost
/// itself, whatever else the machine runs (the wall clock of a loaded machine does not tell).
using Frame = std::array<double, kCount>;

inline double total(const Frame& f) {
    double sum = 0;
    for (double v : f) {
        sum += v;
    }
    return sum;
}

/// The stamps of the frame going on; turned into a Frame at its present.
class Recorder {
public:
    void start() { last_ = now(); }
    void stamp(std::size_t phase) {
        const double t = now();
        current_[phase] += t - last_;
        last_ = t;
    }
    /// Ends the frame at its present.
    void present() {
        stamp(kCount - 1);
        frames_.push_back(current_);
        current_ = {};
    }
    std::vector<Frame>& frames() { return frames_; }

private:
    /// The calling thread's CPU time, ms.
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    double last_ = 0;
    Frame current_{};
    std::vector<Frame> frames_;
};

/// Stamps the end of its phase: added after the game's systems, it runs last in the phase.
class Probe : public dw::System {
public:
    Probe(Recorder& recorder, dw::FramePhase phase) : recorder_(recorder), phase_(phase) {}
    dw::FramePhase phase() const override { return phase_; }
    bool runsWhilePaused() const override { return true; }
    void step(dw::Engine&) override { recorder_.stamp(static_cast<std::size_t>(phase_)); }

private:
    Recorder& recorder_;
    dw::FramePhase phase_;
};

/// Puts a probe behind every phase. The systems a scene would add on first use (physics, the
/// camera rig) are added first, so they run before their probes.
inline void attach(dw::Engine& engine, Recorder& recorder) {
    dw::Physics::get();
    dw::cameraRig();
    for (int p = 0; p <= static_cast<int>(dw::FramePhase::Render); ++p) {
        engine.addSystem(std::make_unique<Probe>(recorder, static_cast<dw::FramePhase>(p)));
    }
}

/// Prints the `count` frames (numbered from 1; the first, which starts the game from nothing, left
/// out) that cost the most CPU, phase by phase, beside each one's wall-clock time `wallMs`, and
/// counts the frame of most CPU and the frames over 8.3 ms of it.
inline void report(benchmark::State& state, const std::string& replay,
                   const std::vector<Frame>& frames, const std::vector<double>& wallMs,
                   std::size_t count) {
    std::vector<std::size_t> order;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        order.push_back(i);
    }
    const std::size_t shown = std::min(count, order.size());
    std::partial_sort(
        order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
        [&](std::size_t a, std::size_t b) { return total(frames[a]) > total(frames[b]); });
    std::printf("%s: the frames of most CPU, ms by phase\n  %7s %7s %7s", replay.c_str(), "frame",
                "wall", "cpu");
    for (const char* name : kNames) {
        std::printf(" %12s", name);
    }
    std::printf("\n");
    for (std::size_t k = 0; k < shown; ++k) {
        const std::size_t i = order[k];
        std::printf("  %7zu %7.2f %7.2f", i + 1, i < wallMs.size() ? wallMs[i] : 0.0,
                    total(frames[i]));
        for (double v : frames[i]) {
            std::printf(" %12.2f", v);
        }
        std::printf("\n");
    }
    if (shown > 0) {
        state.counters["cpu_max_ms"] = total(frames[order[0]]);
        state.counters["cpu_max_at_frame"] = static_cast<double>(order[0] + 1);
    }
    state.counters["cpu_over_8.3ms"] = static_cast<double>(std::count_if(
        order.begin(), order.end(), [&](std::size_t i) { return total(frames[i]) > 8.3; }));
}

} // namespace phases

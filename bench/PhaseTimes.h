#pragma once

// Where a replay frame's time goes: a probe system at the end of each frame phase stamps the
// clock, so each phase's share is the time from the stamp before. Start, Update and the routines
// run between the UI and the animation phases (engine/core/System.h), so they count with the
// animation; loading a scene at the end of the frame counts with the present.
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

namespace phases {

using Clock = std::chrono::steady_clock;

/// In the order of a frame; the last is the present (and any scene change before it).
inline constexpr std::array<const char*, 7> kNames = {
    "input", "ui", "update+anim", "physics", "camera+audio", "render", "load+present"};
constexpr std::size_t kCount = kNames.size();

/// One frame's phases, in milliseconds.
using Frame = std::array<double, kCount>;

/// The stamps of the frame going on; turned into a Frame at its present.
class Recorder {
public:
    void start(Clock::time_point t) { last_ = t; }
    void stamp(std::size_t phase) {
        const Clock::time_point now = Clock::now();
        current_[phase] += ms(now - last_);
        last_ = now;
    }
    /// Ends the frame at its present.
    void present() {
        stamp(kCount - 1);
        frames_.push_back(current_);
        current_ = {};
    }
    std::vector<Frame>& frames() { return frames_; }

private:
    static double ms(Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }

    Clock::time_point last_;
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

/// The `count` longest frames (numbered from 1) phase by phase, longest first.
inline void printLongest(const char* replay, const std::vector<Frame>& frames, std::size_t count) {
    std::vector<std::size_t> order(frames.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    const auto total = [&](std::size_t i) {
        double sum = 0;
        for (double v : frames[i]) {
            sum += v;
        }
        return sum;
    };
    // The first frame starts the game from nothing.
    const auto from =
        order.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(order.size()));
    const auto until =
        from + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(count), order.end() - from);
    std::partial_sort(from, until, order.end(),
                      [&](std::size_t a, std::size_t b) { return total(a) > total(b); });
    std::printf("%s: the longest frames, ms by phase\n  %7s %7s", replay, "frame", "total");
    for (const char* name : kNames) {
        std::printf(" %12s", name);
    }
    std::printf("\n");
    for (auto it = from; it != until; ++it) {
        std::printf("  %7zu %7.2f", *it + 1, total(*it));
        for (double v : frames[*it]) {
            std::printf(" %12.2f", v);
        }
        std::printf("\n");
    }
}

} // namespace phases

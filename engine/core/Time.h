#pragma once

#include <cstdint>

namespace dw {

/// Game time. Logic always steps a fixed 1/60 s, whatever the display does.
class Time {
public:
    /// Frame steps per second of game time.
    static constexpr int kStepsPerSecond = 60;
    /// Seconds of one frame step.
    static constexpr float kFixedStep = 1.0f / kStepsPerSecond;

    /// Seconds since play started, at the current frame (0 during the first frame).
    double time() const { return time_; }
    /// Seconds of the current frame.
    float deltaTime() const { return kFixedStep; }
    /// Frames stepped so far; 0 during the first frame.
    std::uint64_t frameCount() const { return frame_; }

    /// Moves to the next frame (the engine's frame loop calls it).
    void advance() {
        ++frame_;
        // From the frame count, not summed, so game time never drifts.
        time_ = static_cast<double>(frame_) / kStepsPerSecond;
    }

private:
    double time_ = 0.0;
    std::uint64_t frame_ = 0;
};

} // namespace dw

#pragma once

#include <cstdint>

namespace dw {

/// Game time. Logic always steps a fixed 1/60 s, whatever the display does.
class Time {
public:
    /// Seconds of one frame step.
    static constexpr float kFixedStep = 1.0f / 60.0f;

    /// Seconds since play started, at the current frame.
    double time() const { return time_; }
    /// Seconds of the current frame.
    float deltaTime() const { return kFixedStep; }
    /// Frames stepped so far; 0 during the first frame.
    std::uint64_t frameCount() const { return frame_; }

    /// Moves to the next frame (the engine's frame loop calls it).
    void advance() {
        ++frame_;
        time_ = static_cast<double>(frame_) * static_cast<double>(kFixedStep);
    }

private:
    double time_ = 0.0;
    std::uint64_t frame_ = 0;
};

} // namespace dw

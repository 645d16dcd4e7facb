#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dw {

/// Game time. Logic always steps a fixed 1/60 s, whatever the display does.
///
/// The game can be paused (a menu over a level): a paused frame still polls input, runs the UI
/// and the components that update while paused, plays the music and draws, but game time stands
/// still, `deltaTime()` is 0 and the world neither updates, animates, moves nor runs its timed
/// calls and routines. Anything may hold the pause; it lasts from the frame after the first hold
/// until the frame after the last holder lets go, and a scene load lets go for everyone.
class Time {
public:
    /// Frame steps per second of game time.
    static constexpr int kStepsPerSecond = 60;
    /// Seconds of one frame step.
    static constexpr float kFixedStep = 1.0f / kStepsPerSecond;

    /// Seconds of unpaused play since play started, at the current frame (0 during the first).
    double time() const { return time_; }
    /// Seconds the current frame moves the world on: 1/60 times the game speed, or 0 while
    /// paused.
    float deltaTime() const {
        return paused_ ? 0.0f : kFixedStep * static_cast<float>(speedPercent_) / 100.0f;
    }
    /// The game speed in percent: at 70 every frame moves the world on 70 % of 1/60 s, so the
    /// physics, timers and animation slow together while the frames stay 1/60 s apart.
    int speedPercent() const { return speedPercent_; }
    /// Sets the speed from this frame on (1 to 100; others are brought into range).
    void setSpeedPercent(int percent) { speedPercent_ = std::clamp(percent, 1, 100); }
    /// Frames stepped so far, paused ones included; 0 during the first frame.
    std::uint64_t frameCount() const { return frame_; }

    /// The current frame is paused.
    bool paused() const { return paused_; }
    /// Someone holds the pause: the next frame is paused.
    bool pauseHeld() const { return !holders_.empty(); }
    /// Pauses the game from the next frame on while `holder` holds it (again is no change).
    void holdPause(const void* holder) {
        if (std::find(holders_.begin(), holders_.end(), holder) == holders_.end()) {
            holders_.push_back(holder);
        }
    }
    /// `holder` lets go; unknown holders are ignored.
    void releasePause(const void* holder) { std::erase(holders_, holder); }
    /// Everyone lets go (a scene load).
    void releaseAllPauses() { holders_.clear(); }

    /// Starts a frame, paused or not by who holds the pause now (the frame loop calls it).
    void beginFrame() { paused_ = pauseHeld(); }
    /// Moves to the next frame (the engine's frame loop calls it).
    void advance() {
        ++frame_;
        if (!paused_) {
            played_ += static_cast<std::uint64_t>(speedPercent_);
            // From whole hundredths of a step, not summed floats, so game time never drifts.
            time_ = static_cast<double>(played_) / (100.0 * kStepsPerSecond);
        }
    }

private:
    double time_ = 0.0;
    std::uint64_t frame_ = 0;
    /// Hundredths of a step played.
    std::uint64_t played_ = 0;
    int speedPercent_ = 100;
    bool paused_ = false;
    std::vector<const void*> holders_;
};

} // namespace dw

#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// Phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen (or the mouse acting as one).
struct Touch {
    int fingerId = 0;
    /// Screen pixels from the bottom-left corner of the window.
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

class InputSource;

/// Keys, the horizontal axis and touches as they stand in the current frame. Keys are named as
/// the game names them: "w", "up", "space", "return", "escape", ... Gamepads map onto keys.
class Input : public System {
public:
    Input();
    ~Input() override;

    FramePhase phase() const override { return FramePhase::Input; }
    void step(Engine& engine) override;

    /// Replaces where events come from (SDL, a replay file, a test script).
    void setSource(std::unique_ptr<InputSource> source);
    InputSource* source() const { return source_.get(); }

    /// The key went down in this frame.
    bool getKeyDown(std::string_view key) const;
    /// The key is held in this frame.
    bool getKey(std::string_view key) const;
    /// The key went up in this frame.
    bool getKeyUp(std::string_view key) const;
    /// Any key or button (keyboard, mouse, gamepad) went down in this frame.
    bool anyKeyDown() const;
    /// The raw axis: "Horizontal" is -1, 0 or +1 (a/d, left/right, d-pad, stick).
    float getAxisRaw(std::string_view axis) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Touch `index` in the engine's stable order (oldest finger first).
    const Touch& getTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    const std::vector<Touch>& touches() const { return touches_; }

    /// On desktop the left mouse button acts as finger 0 unless switched off.
    void setMouseAsTouch(bool on) { mouseAsTouch_ = on; }
    bool mouseAsTouch() const { return mouseAsTouch_; }
    /// Window size in pixels, for converting positions (set by the window).
    void setScreenSize(int width, int height);

private:
    struct State;
    std::unique_ptr<State> state_;
    std::unique_ptr<InputSource> source_;
    std::vector<Touch> touches_;
    bool mouseAsTouch_ = true;
};

/// The current engine's input.
Input& input();

} // namespace dw

#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyBindings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// One finger on the screen (or the mouse acting as one).
struct Touch {
    /// Stable while the finger is down: 0, 1, 2... for fingers, kMouseFingerId for the mouse.
    int fingerId = 0;
    /// Screen pixels from the bottom-left corner of the window.
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

/// The finger id the mouse has while it acts as a touch; real fingers never get it.
inline constexpr int kMouseFingerId = -1;

class InputSource;
struct Settings;

/// One rumble the game asked for.
struct RumbleRequest {
    float strength = 0.0f;
    int milliseconds = 0;
};

/// Keys, the horizontal axis and touches as they stand in the current frame. Keys are named as
/// the game names them: "w", "up", "space", "return", "escape", ... (see KeyNames.h); gamepads
/// map onto keys. Every edge is seen for one whole frame: a key pressed and released between two
/// frames goes down in one frame and up in the next, and a touch that begins and ends between two
/// frames begins in one and ends in the next.
class Input : public System {
public:
    Input();
    ~Input() override;

    FramePhase phase() const override { return FramePhase::Input; }
    bool runsWhilePaused() const override { return true; }
    void step(Engine& engine) override;

    /// Replaces where events come from (SDL, a replay file, a test script).
    void setSource(std::unique_ptr<InputSource> source);
    InputSource* source() const { return source_.get(); }

    /// The key went down in this frame. Throws std::invalid_argument for an unknown key name.
    bool getKeyDown(std::string_view key) const;
    /// The key is held in this frame (also in the frame it went down).
    bool getKey(std::string_view key) const;
    /// The key went up in this frame.
    bool getKeyUp(std::string_view key) const;
    /// Any key or button (keyboard, mouse, gamepad) went down, or a finger touched, in this frame.
    bool anyKeyDown() const;
    /// Any key or button is held, or a finger is on the screen, in this frame.
    bool anyKey() const;
    /// The raw axis: "Horizontal" is -1, 0 or +1 (a/d, left/right, d-pad, stick); opposite
    /// directions held together cancel out. Throws std::invalid_argument for another name.
    float getAxisRaw(std::string_view axis) const;
    /// Hides a key that is held (or went up) in this frame from the game until it is let go:
    /// the UI takes the keys it acts on, so a menu's "return" or arrow does not also move the
    /// heroine. Throws std::invalid_argument for an unknown key name.
    void swallow(std::string_view key);

    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Touch `index` in the engine's stable order (oldest finger first). Throws
    /// std::out_of_range when there is no such touch.
    const Touch& getTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    /// Last known mouse pointer position, pixels from the bottom-left corner.
    Vec2 mousePosition() const { return mousePosition_; }
    /// On desktop the left mouse button acts as the touch kMouseFingerId unless switched off;
    /// switching off while it is down cancels that touch in the next frame.
    void setMouseAsTouch(bool on) { mouseAsTouch_ = on; }
    bool mouseAsTouch() const { return mouseAsTouch_; }
    /// The player plays by touch: true until a keyboard or gamepad key goes down, and again from
    /// the next finger (mouse clicks as a pointer change nothing). On-screen controls show only
    /// then, so they never cover the level for someone at a keyboard.
    bool touchInUse() const { return touchInUse_; }
    /// Window size in pixels, for sources that convert positions (set by the window).
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    /// Physical pixels of the display per pixel of the screen size above (a phone's browser
    /// gives CSS pixels: its device pixel ratio, times the CSS size over the screen size when
    /// the page draws at another size). 1 unless the window or the page says otherwise. Rules
    /// written for a phone's own pixels (the joystick's region) measure in these.
    void setPixelRatio(float ratio);
    float pixelRatio() const { return pixelRatio_; }

    /// What each physical key and button presses (KeyBindings.h). The game's bindings set it
    /// through keyTableMaker() whenever the settings change; this replaces it until they do.
    void setKeyTable(KeyTable table);
    const KeyTable& keyTable() const;

    /// While on, keyboard keys and pad buttons reach no one (the game, the UI, anyKey): the
    /// first to go down is kept, by its physical name, for takeCapturedKey(). An options page
    /// that waits for a new binding uses it. Mouse buttons and touches go on as ever.
    void captureKeys(bool on);
    bool capturingKeys() const;
    /// The key captured since the last call, or nullopt.
    std::optional<std::string> takeCapturedKey();

    /// Asks the pads that can (and a phone, through the rumble hook) to rumble, unless the
    /// settings turn rumble off. Every request that went out is counted.
    void rumble(float strength, int milliseconds);
    int rumbleCount() const { return rumbleCount_; }
    RumbleRequest lastRumble() const { return lastRumble_; }

private:
    struct State;
    void beginFrame();
    void useSettings(const Settings& settings);
    void expand(const InputEvent& e, std::vector<InputEvent>& out);
    void apply(InputEvent e, Engine& engine);
    bool applyKey(const InputEvent& e);
    bool applyTouch(const InputEvent& e);

    friend Input& input();
    /// The input `input()` found last and its engine: components ask many times a frame.
    static inline Input* last_ = nullptr;
    const Engine* engine_ = nullptr;

    std::unique_ptr<State> state_;
    std::unique_ptr<InputSource> source_;
    std::vector<Touch> touches_;
    Vec2 mousePosition_;
    bool mouseAsTouch_ = true;
    bool mouseTouchDown_ = false;
    bool touchInUse_ = true;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    bool rumbleOn_ = true;
    int rumbleCount_ = 0;
    RumbleRequest lastRumble_;
    float pixelRatio_ = 1.0f;
};

/// Where rumble goes besides the input source: the browser build vibrates the phone.
void setRumbleHook(std::function<void(float strength, int milliseconds)> hook);

/// The current engine's input. Throws std::logic_error when no Input system is installed.
Input& input();

} // namespace dw

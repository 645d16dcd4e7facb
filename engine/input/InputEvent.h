#pragma once

#include "engine/core/Math.h"

#include <string>

namespace dw {

/// Phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One thing that happened at an input device, in the game's terms: keys by name, fingers by a
/// small id, positions in pixels from the bottom-left corner of the screen.
struct InputEvent {
    enum class Type {
        KeyDown,   ///< `key` went down
        KeyUp,     ///< `key` went up
        Touch,     ///< finger `fingerId` began, moved, ended or was cancelled at `position`
        MouseDown, ///< mouse `button` went down at `position`
        MouseUp,   ///< mouse `button` went up at `position`
        MouseMove, ///< the mouse pointer moved to `position`
        Quit,      ///< the window was closed
    };

    Type type = Type::KeyDown;
    /// Key name ("w", "left shift", "mouse 0"); KeyDown and KeyUp.
    std::string key;
    /// Finger id; Touch.
    int fingerId = 0;
    /// Began, Moved, Ended or Canceled; Touch. Stationary is never sent: a finger with no event
    /// in a frame is stationary.
    TouchPhase phase = TouchPhase::Began;
    /// Mouse button: 0 left, 1 right, 2 middle, 3 and 4 the side buttons; MouseDown and MouseUp.
    int button = 0;
    /// Pixels from the bottom-left corner of the screen; Touch and the mouse events.
    Vec2 position;

    static InputEvent keyDown(std::string key) { return keyEvent(Type::KeyDown, std::move(key)); }
    static InputEvent keyUp(std::string key) { return keyEvent(Type::KeyUp, std::move(key)); }
    static InputEvent touch(int fingerId, TouchPhase phase, Vec2 position) {
        InputEvent e = at(Type::Touch, position);
        e.fingerId = fingerId;
        e.phase = phase;
        return e;
    }
    static InputEvent mouseDown(int button, Vec2 position) {
        InputEvent e = at(Type::MouseDown, position);
        e.button = button;
        return e;
    }
    static InputEvent mouseUp(int button, Vec2 position) {
        InputEvent e = at(Type::MouseUp, position);
        e.button = button;
        return e;
    }
    static InputEvent mouseMove(Vec2 position) { return at(Type::MouseMove, position); }
    static InputEvent quit() {
        InputEvent e;
        e.type = Type::Quit;
        return e;
    }

    bool operator==(const InputEvent&) const = default;

private:
    static InputEvent keyEvent(Type type, std::string key) {
        InputEvent e;
        e.type = type;
        e.key = std::move(key);
        return e;
    }
    static InputEvent at(Type type, Vec2 position) {
        InputEvent e;
        e.type = type;
        e.position = position;
        return e;
    }
};

/// Number of mouse buttons that have key names ("mouse 0" to "mouse 4").
inline constexpr int kMouseButtons = 5;

} // namespace dw

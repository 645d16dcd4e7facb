/*
 * Turns SDL's event queue into the engine's input events. Each poll lends the caller's context and
 * output vector to Impl, drains the queue through handle, and takes both pointers back. Between
 * polls Impl remembers which keys, buttons, fingers and stick directions are held, so that downs
 * and ups alternate even when several devices press the same key or the window loses focus. Pad
 * buttons go out under their own names, while the left stick presses the arrow keys directly.
 * Positions are converted to pixels counted from the bottom of the window.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/input/KeyBindings.h"
#include "engine/input/KeyNames.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace dw {

namespace {

// Who holds a key: a keyboard scancode, a controller button or a stick direction.
using Holder = std::uint64_t;
// The kind sits above bit 40, so a plain keyboard scancode, which has nothing there, cannot
// collide with a pad's holder.
constexpr Holder kPadButton = 1ull << 40;
constexpr Holder kPadStick = 2ull << 40;

// Packs the kind from bit 40 up, the pad's instance id in bits 8 to 39 and the part in the low 8
// bits, so `part` must stay below 256. Button 2 of pad 3 gives kPadButton + 3 * 256 + 2.
Holder padHolder(Holder kind, SDL_JoystickID pad, int part) {
    return kind | (static_cast<Holder>(static_cast<std::uint32_t>(pad)) << 8) |
           static_cast<Holder>(part);
}

// The test above bit 40 keeps keyboard holders out, whose pad bits are zero and would otherwise
// match pad 0.
bool heldByPad(Holder h, SDL_JoystickID pad) {
    return (h >> 40) != 0 && ((h >> 8) & 0xffffffffu) == static_cast<std::uint32_t>(pad);
}

// The stick presses its arrow past half way and lets go below 0.4, so it does not chatter.
constexpr int kStickPress = 16384;
constexpr int kStickRelease = 13107;

// The engine's order differs from SDL's numbering: right is 1 and middle is 2. A button without an
// index gives -1, which the caller drops.
int mouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

} // namespace

struct SdlInputSource::Impl {
    // A key is down while its set is not empty. Emptied sets stay in the map, so finding an entry
    // does not mean the key is held.
    std::map<std::string, std::set<Holder>> holders;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    /// Stick direction (-1, 0, +1) per controller and axis.
    std::map<std::pair<SDL_JoystickID, int>, int> stick;
    struct Finger {
        int id;
        Vec2 position;
    };
    // Maps SDL's finger ids to the small ids sent out, with the last position, which a canceled
    // touch needs because no SDL event supplies one.
    std::map<SDL_FingerID, Finger> fingers;
    std::set<int> mouseButtons;
    Vec2 mousePosition;
    // Set only while poll runs; the methods that send events or ask for the screen size must not
    // be called outside it.
    const PollContext* context = nullptr;
    std::vector<InputEvent>* out = nullptr;
    std::size_t firstOut = 0;

    // Only the first holder sends keyDown. If the keyboard's left arrow and a stick both hold
    // "left", the second joins the set silently and the key stays down until both have let go.
    void press(Holder h, const std::string& key) {
        std::set<Holder>& by = holders[key];
        if (by.empty()) {
            out->push_back(InputEvent::keyDown(key));
        }
        by.insert(h);
    }

    // Sends keyUp only if `h` really held the key and was the last to do so. An up for a key
    // already let go by a focus loss therefore sends nothing.
    void release(Holder h, const std::string& key) {
        auto it = holders.find(key);
        if (it != holders.end() && it->second.erase(h) > 0 && it->second.empty()) {
            out->push_back(InputEvent::keyUp(key));
        }
    }

    // Removes every holder that `pred` matches, whatever its key. The wasHeld check stops sets
    // that were already empty from sending a second keyUp.
    template <class Pred> void releaseWhere(Pred pred) {
        for (auto& [key, by] : holders) {
            const bool wasHeld = !by.empty();
            std::erase_if(by, pred);
            if (wasHeld && by.empty()) {
                out->push_back(InputEvent::keyUp(key));
            }
        }
    }

    // The context's size stands in when the id belongs to no open window.
    void screenSize(Uint32 windowId, int& w, int& h) const {
        w = context->screenWidth;
        h = context->screenHeight;
        if (SDL_Window* win = SDL_GetWindowFromID(windowId)) {
            SDL_GetWindowSize(win, &w, &h);
        }
    }

    // In a window 720 high, SDL's top row 0 becomes 719 and its bottom row 719 becomes 0.
    Vec2 mousePixels(Uint32 windowId, int x, int y) const {
        int w = 0;
        int h = 0;
        screenSize(windowId, w, h);
        // Pixel rows are counted from the bottom row, 0.
        return {static_cast<float>(x), static_cast<float>(h - 1 - y)};
    }

    // SDL gives finger positions as fractions of the window, with y growing downwards. In a window
    // 720 high, y = 0.25 becomes 0.75 * 720 = 540.
    Vec2 fingerPixels(Uint32 windowId, float x, float y) const {
        int w = 0;
        int h = 0;
        screenSize(windowId, w, h);
        return {x * static_cast<float>(w), (1.0f - y) * static_cast<float>(h)};
    }

    /// Keeps one move per pointer and run of moves, so a recording stays short.
    bool mergeMove(const InputEvent& move) {
        // Events from before this poll are never rewritten, and only the very last event can
        // absorb a move. A click between two mouse moves thus keeps both, and the order of events
        // holds.
        if (out->size() > firstOut) {
            InputEvent& last = out->back();
            const bool sameMouse = move.type == InputEvent::Type::MouseMove &&
                                   last.type == InputEvent::Type::MouseMove;
            // The Moved check leaves a Began event alone, so a touch keeps the place where it
            // started.
            const bool sameFinger =
                move.type == InputEvent::Type::Touch && last.type == InputEvent::Type::Touch &&
                last.phase == TouchPhase::Moved && last.fingerId == move.fingerId;
            if (sameMouse || sameFinger) {
                last.position = move.position;
                return true;
            }
        }
        return false;
    }

    // Ends all that is held, because the matching ups may not arrive while the window is in the
    // background. Ups that do come later find no holder and are ignored. Clearing `stick` as well
    // lets a stick that is still pushed press its arrow again at its next motion event.
    void letGoOfEverything() {
        releaseWhere([](Holder) { return true; });
        for (int b : mouseButtons) {
            out->push_back(InputEvent::mouseUp(b, mousePosition));
        }
        mouseButtons.clear();
        for (const auto& [sdlId, f] : fingers) {
            out->push_back(InputEvent::touch(f.id, TouchPhase::Canceled, f.position));
        }
        fingers.clear();
        stick.clear();
    }

    void addPad(int deviceIndex) {
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (pad == nullptr) {
            return;
        }
        // The device index can shift as pads come and go, so pads are stored under the instance
        // id, which the later button, axis and removal events carry.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (!pads.emplace(id, pad).second) {
            // Already open (it was there at start-up and is announced again): keep one handle.
            SDL_GameControllerClose(pad);
        }
    }

    // Keys go up only where this pad was the last holder, so an arrow also held on the keyboard
    // stays down.
    void removePad(SDL_JoystickID id) {
        releaseWhere([id](Holder h) { return heldByPad(h, id); });
        std::erase_if(stick, [id](const auto& s) { return s.first.first == id; });
        auto it = pads.find(id);
        if (it != pads.end()) {
            SDL_GameControllerClose(it->second);
            pads.erase(it);
        }
    }

    void padButton(SDL_JoystickID pad, int button, bool down) {
        const Holder h = padHolder(kPadButton, pad, button);
        // The key table (KeyBindings.h) turns the button into the game's keys, so replays
        // keep the button and a remapped button does what its action's default did.
        const std::string key = padButtonKey(button);
        if (key.empty()) {
            return;
        }
        if (down) {
            press(h, key);
        } else {
            release(h, key);
        }
    }

    // Between the two thresholds the old direction stays: a value of 14000 keeps an arrow that is
    // held but does not press one that is not.
    void padAxis(SDL_JoystickID pad, int axis, int value) {
        const char* negative = nullptr;
        const char* positive = nullptr;
        if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
            negative = "left";
            positive = "right";
        } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
            // The stick's y grows downwards.
            negative = "up";
            positive = "down";
        } else {
            return;
        }
        int& dir = stick[{pad, axis}];
        // A held side lets go below 0.4 on its own side, whatever the other side does, so a
        // flick straight across never leaves both arrows held.
        int now = dir;
        if (dir > 0 && value < kStickRelease) {
            now = 0;
        } else if (dir < 0 && value > -kStickRelease) {
            now = 0;
        }
        // Checked after the release, so one jump can cross over. From 20000 to -20000, `now` goes
        // from 1 to 0 and then to -1, and "right" goes up before "left" goes down.
        if (value >= kStickPress) {
            now = 1;
        } else if (value <= -kStickPress) {
            now = -1;
        }
        if (now == dir) {
            return;
        }
        if (dir != 0) {
            // Each direction is a holder of its own: the x axis (0) uses parts 0 and 1, the y axis
            // (1) parts 2 and 3. Press and release must compute the same part, or the key would
            // stay held.
            release(padHolder(kPadStick, pad, axis * 2 + (dir > 0)), dir > 0 ? positive : negative);
        }
        if (now != 0) {
            press(padHolder(kPadStick, pad, axis * 2 + (now > 0)), now > 0 ? positive : negative);
        }
        dir = now;
    }

    // Gives the lowest id not in use. With fingers 0 and 1 down, lifting 0 makes the next finger 0
    // again, so an id is reused only after its touch has ended.
    int freeFingerId() const {
        std::set<int> used;
        for (const auto& [sdlId, f] : fingers) {
            used.insert(f.id);
        }
        int id = 0;
        while (used.contains(id)) {
            ++id;
        }
        return id;
    }

    void finger(const SDL_TouchFingerEvent& e) {
        // Fingers SDL makes up from the mouse: the mouse is handled as a touch by Input.
        if (e.touchId == SDL_MOUSE_TOUCHID) {
            return;
        }
        const Vec2 at = fingerPixels(e.windowID, e.x, e.y);
        auto it = fingers.find(e.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            if (it != fingers.end()) {
                return;
            }
            const int id = freeFingerId();
            fingers.emplace(e.fingerId, Finger{id, at});
            out->push_back(InputEvent::touch(id, TouchPhase::Began, at));
            return;
        }
        // A finger that went down before we started listening is not ours.
        if (it == fingers.end()) {
            return;
        }
        it->second.position = at;
        if (e.type == SDL_FINGERMOTION) {
            const InputEvent move = InputEvent::touch(it->second.id, TouchPhase::Moved, at);
            if (!mergeMove(move)) {
                out->push_back(move);
            }
            return;
        }
        // The only type left here is a finger going up. Erasing the entry frees its id for the
        // next touch.
        out->push_back(InputEvent::touch(it->second.id, TouchPhase::Ended, at));
        fingers.erase(it);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            out->push_back(InputEvent::quit());
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            letGoOfEverything();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                letGoOfEverything();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::string name = keyNameOfScancode(e.key.keysym.scancode);
            // A held key's automatic repeats arrive as further downs and are dropped here, as are
            // keys without a name.
            if (name.empty() || e.key.repeat != 0) {
                break;
            }
            const Holder h = static_cast<Holder>(e.key.keysym.scancode);
            if (e.type == SDL_KEYDOWN) {
                press(h, name);
            } else {
                release(h, name);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int b = mouseButtonIndex(e.button.button);
            // SDL can also make mouse events out of touches. The finger events already report
            // those, so they are skipped to avoid counting a touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) {
                break;
            }
            mousePosition = mousePixels(e.button.windowID, e.button.x, e.button.y);
            // The set's answer decides whether an event goes out: a second down, or an up for a
            // button already let go, changes nothing and sends nothing.
            if (e.type == SDL_MOUSEBUTTONDOWN && mouseButtons.insert(b).second) {
                out->push_back(InputEvent::mouseDown(b, mousePosition));
            } else if (e.type == SDL_MOUSEBUTTONUP && mouseButtons.erase(b) > 0) {
                out->push_back(InputEvent::mouseUp(b, mousePosition));
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            mousePosition = mousePixels(e.motion.windowID, e.motion.x, e.motion.y);
            const InputEvent move = InputEvent::mouseMove(mousePosition);
            if (!mergeMove(move)) {
                out->push_back(move);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e.tfinger);
            break;
        // `which` is a device index when a pad is added but an instance id when it is removed, so
        // the two calls take different numbers.
        case SDL_CONTROLLERDEVICEADDED:
            addPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            removePad(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
            break;
        default:
            break;
        }
    }
};

SdlInputSource::SdlInputSource() : impl_(std::make_unique<Impl>()) {
    // The mouse becomes a touch in Input, where it can be switched off; SDL must not do it too.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL input: ") + SDL_GetError());
    }
}

// The controllers are closed first, while the subsystem that owns them is still running.
SdlInputSource::~SdlInputSource() {
    for (const auto& [id, pad] : impl_->pads) {
        SDL_GameControllerClose(pad);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void SdlInputSource::poll(const PollContext& context, std::vector<InputEvent>& out) {
    impl_->context = &context;
    impl_->out = &out;
    // Marks where this poll's events begin, so moves merge only with events added from here on.
    impl_->firstOut = out.size();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        impl_->handle(e);
    }
    impl_->context = nullptr;
    impl_->out = nullptr;
}

void SdlInputSource::rumble(float strength, int milliseconds) {
    // Clamping comes first because a value outside Uint16's range must not reach the cast. A
    // strength of 0.5 gives 32767, and both motors run at the same level.
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    for (const auto& [id, pad] : impl_->pads) {
        // Controllers without motors answer -1: nothing to do for them.
        SDL_GameControllerRumble(pad, motor, motor, static_cast<Uint32>(milliseconds));
    }
}

} // namespace dw

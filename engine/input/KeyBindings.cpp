/*
 * Names gamepad buttons and turns presses of physical keys into presses of the keys a key table
 * assigns them. KeyTranslator asks the table once, when a physical key goes down, and remembers
 * the answer until that key goes up. A count per game key merges several physical keys into one
 * down and one up.
 */
#include "engine/input/KeyBindings.h"

#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>

namespace dw {

std::string padButtonKey(int sdlButton) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
    return name == nullptr ? std::string() : "pad " + std::string(name);
}

const std::vector<std::string>& padButtonKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            std::string name = padButtonKey(b);
            if (!name.empty()) {
                k.push_back(std::move(name));
            }
        }
        return k;
    }();
    return keys;
}

bool isPadButtonKey(std::string_view name) {
    const auto& keys = padButtonKeys();
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

// The table is asked first, so an entry with an empty list yields no keys and does not fall back
// to the key itself.
std::vector<std::string> KeyTable::keysOf(const std::string& physical) const {
    auto it = presses.find(physical);
    if (it != presses.end()) {
        return it->second;
    }
    if (isPadButtonKey(physical)) {
        return {};
    }
    return {physical};
}

KeyTable defaultKeyTable() {
    KeyTable t;
    auto pad = [&t](int button, std::vector<std::string> keys) {
        t.presses[padButtonKey(button)] = std::move(keys);
    };
    pad(SDL_CONTROLLER_BUTTON_A, {"w", "space"});
    pad(SDL_CONTROLLER_BUTTON_B, {"x"});
    pad(SDL_CONTROLLER_BUTTON_X, {"x"});
    pad(SDL_CONTROLLER_BUTTON_Y, {"c"});
    pad(SDL_CONTROLLER_BUTTON_START, {"tab"});
    pad(SDL_CONTROLLER_BUTTON_BACK, {"r"});
    pad(SDL_CONTROLLER_BUTTON_DPAD_UP, {"up"});
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"down"});
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"left"});
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"right"});
    return t;
}

// With the default table "pad b" and "pad x" both press "x": the first down raises its count to 1
// and sends keyDown, the second raises it to 2 silently, and only the up that brings it back to 0
// sends keyUp. A repeated down or an unmatched up is dropped, which keeps the counts balanced.
void KeyTranslator::translate(const InputEvent& e, std::vector<InputEvent>& out) {
    if (e.type == InputEvent::Type::KeyDown) {
        if (pressed_.contains(e.key)) {
            return;
        }
        std::vector<std::string> keys = table_.keysOf(e.key);
        for (const std::string& k : keys) {
            if (holders_[k]++ == 0) {
                out.push_back(InputEvent::keyDown(k));
            }
        }
        pressed_.emplace(e.key, std::move(keys));
        return;
    }
    if (e.type == InputEvent::Type::KeyUp) {
        auto it = pressed_.find(e.key);
        if (it == pressed_.end()) {
            return;
        }
        for (const std::string& k : it->second) {
            auto h = holders_.find(k);
            // Each key listed in pressed_ was counted in holders_ on the way down, so the look-up
            // cannot miss.
            if (--h->second == 0) {
                holders_.erase(h);
                out.push_back(InputEvent::keyUp(k));
            }
        }
        pressed_.erase(it);
        return;
    }
    out.push_back(e);
}

namespace {

KeyTableMaker& maker() {
    static KeyTableMaker m;
    return m;
}

} // namespace

void setKeyTableMaker(KeyTableMaker m) {
    maker() = std::move(m);
}

// Holds an empty function until one is set, so test it before calling.
const KeyTableMaker& keyTableMaker() {
    return maker();
}

} // namespace dw

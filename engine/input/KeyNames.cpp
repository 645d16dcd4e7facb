#include "engine/input/KeyNames.h"

#include "engine/input/InputEvent.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/KeySet.h"

#include <SDL2/SDL_keyboard.h>

#include <cctype>

namespace dw {

namespace {

const KeySet& allNames() {
    static const KeySet names = [] {
        KeySet n;
        for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
            std::string name = keyNameOfScancode(s);
            if (!name.empty()) {
                n.insert(std::move(name));
            }
        }
        for (int b = 0; b < kMouseButtons; ++b) {
            n.insert(mouseButtonKey(b));
        }
        for (const std::string& pad : padButtonKeys()) {
            n.insert(pad);
        }
        return n;
    }();
    return names;
}

} // namespace

bool isKeyName(std::string_view name) {
    // Letters and digits, the names asked for most, are all keys (SDL names them so).
    if (name.size() == 1 &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        return true;
    }
    return allNames().contains(name);
}

std::string keyNameOfScancode(int scancode) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) {
        return {};
    }
    // Scancodes name the key's position, so "w" stays where it is on any layout (AZERTY,
    // Cyrillic, Georgian).
    std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    // Lower-casing turns SDL's "Left Shift" into "left shift".
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

std::string mouseButtonKey(int button) {
    return "mouse " + std::to_string(button);
}

} // namespace dw

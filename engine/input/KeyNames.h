#pragma once

#include <string>
#include <string_view>

namespace dw {

/// True for every key name the game can ask for: the keys of a US keyboard layout by their
/// position, in lower case ("w", "up", "space", "return", "escape", "left shift", "f1",
/// "keypad 1"), the mouse buttons "mouse 0" (left) to "mouse 4" and the gamepad buttons
/// ("pad a", see KeyBindings.h).
bool isKeyName(std::string_view name);

/// The name of the key at SDL scancode `scancode`, or "" for a scancode without a name.
std::string keyNameOfScancode(int scancode);

/// "mouse 0" for button 0 (left) up to "mouse 4".
std::string mouseButtonKey(int button);

} // namespace dw

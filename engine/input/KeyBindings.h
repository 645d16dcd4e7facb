#pragma once

#include "engine/input/InputEvent.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct Settings;

/// Gamepad buttons have key names of their own, "pad " and SDL's name of the button: "pad a",
/// "pad b", "pad x", "pad y", "pad back", "pad start", "pad leftshoulder", "pad dpup", ...
/// Devices send them, scripts record them; the key table turns them into the keys the game
/// reads.
std::string padButtonKey(int sdlButton);
const std::vector<std::string>& padButtonKeys();
bool isPadButtonKey(std::string_view name);

/// What each physical key or button presses of the keys the game reads: "j" may press "w" once
/// jump is bound to it. A key without an entry presses itself; an entry with no keys presses
/// nothing (a key whose action moved elsewhere).
struct KeyTable {
    std::map<std::string, std::vector<std::string>, std::less<>> presses;

    /// The keys `physical` presses.
    std::vector<std::string> keysOf(const std::string& physical) const;
    bool operator==(const KeyTable&) const = default;
};

/// The table before the game binds anything: keyboard keys press themselves, pad buttons press
/// the keys of the default controls (A "w" and "space", B and X "x", Y "c", Start "tab", Back
/// "r", the d-pad the arrows) and the other buttons nothing.
KeyTable defaultKeyTable();

/// Applies a key table to device events. A game key held by several physical keys goes up when
/// the last of them lets go, and a physical key lets go of what it pressed even when the table
/// changed while it was down.
class KeyTranslator {
public:
    void setTable(KeyTable table) { table_ = std::move(table); }
    const KeyTable& table() const { return table_; }
    /// Appends the game's events for the device event `e` (non-key events pass unchanged).
    void translate(const InputEvent& e, std::vector<InputEvent>& out);
    /// `physical` is down and holds what it pressed.
    bool presses(std::string_view physical) const { return pressed_.contains(physical); }

private:
    KeyTable table_ = defaultKeyTable();
    std::map<std::string, std::vector<std::string>, std::less<>> pressed_;
    std::map<std::string, int, std::less<>> holders_;
};

/// The game's bindings live in its settings; this turns them into a table. Input asks it again
/// whenever the settings change. Unset, the default table applies.
using KeyTableMaker = std::function<KeyTable(const Settings&)>;
void setKeyTableMaker(KeyTableMaker maker);
const KeyTableMaker& keyTableMaker();

} // namespace dw

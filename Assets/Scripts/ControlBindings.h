#pragma once

#include "engine/core/Settings.h"
#include "engine/input/KeyBindings.h"

#include <string>
#include <string_view>
#include <vector>

/// The game's actions and the key and gamepad button each is bound to. A binding moves an
/// action's physical key: the key table makes the new key press the game key the components
/// read ("j" presses "w" once jump is on "j"), so replays keep the physical keys. The arrow keys,
/// return, backspace and escape are never bound: menus and "save and quit" always have them. On
/// a gamepad the d-pad presses the arrows and B presses "x" (menus' back) while no action holds
/// them, and the left stick always presses the arrows.
namespace ControlBindings {

enum class Device { Keyboard, Gamepad };

struct Action {
    /// The name in Settings.json and in the localisation ("controls.<id>").
    const char* id;
    /// The game key the keyboard binding presses, and the ones the gamepad binding presses.
    const char* key;
    const char* padKey;
    const char* defaultKey;
    /// Empty: no button by default (the quick menu reaches the action).
    const char* defaultButton;
};

/// Run left, run right, jump, duck, attack, lever, next line, quick menu, back to the
/// checkpoint, save and go to the menu, in the order of the controls table.
const std::vector<Action>& actions();
/// The action's index, or -1.
int actionIndex(std::string_view id);

/// The key or button `action` is bound to ("" for none), as the settings stand.
std::string bound(const dw::Settings& settings, Device device, int action);
/// `key` can be bound on `device`: a keyboard key that is none of the fixed ones, or a gamepad
/// button other than the guide button.
bool canBind(Device device, std::string_view key);

enum class Outcome {
    Bound,      ///< the action now has the key
    Swapped,    ///< the key's previous action took the action's old key
    Taken,      ///< another action holds the key; nothing changed
    NotAllowed, ///< the key cannot be bound
};
struct BindResult {
    Outcome outcome = Outcome::Bound;
    /// The other action of Swapped and Taken, else -1.
    int other = -1;
};
/// Binds `key` to `action`. When another action holds it, `swap` gives that action the old key
/// of this one (never leaving it without one), else the binding is refused.
BindResult bind(dw::Settings& settings, Device device, int action, const std::string& key,
                bool swap);
/// Every action back on its default key and button.
void reset(dw::Settings& settings);

/// Keeps the sound part of the settings' bindings; an unknown action, a key that cannot be
/// bound, or a key two actions hold goes back to its default. Returns one line for the player
/// saying what was set back, or "" when everything was sound.
std::string checked(dw::Settings& settings);

/// The key table of the settings' bindings (KeyBindings.h).
dw::KeyTable tableOf(const dw::Settings& settings);

/// What the player reads for a key or button: "W", "Space", "Left Shift", "A", "Start",
/// "D-pad Up", "LB".
std::string displayName(std::string_view key);

/// `text` with "{jump}" replaced by the name of jump's key and "{jump.pad}" by its button's, for
/// every action: hints say the keys as bound.
std::string filled(std::string text, const dw::Settings& settings);

} // namespace ControlBindings

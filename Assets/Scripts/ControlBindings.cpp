/*
 * Holds which key and gamepad button drive each action, and turns that into the key table for the
 * input. The settings store just the differences from the defaults: bound falls back to the
 * default when there is no entry, and set erases an entry that equals it. bind changes one action
 * and refuses or swaps on a clash, while checked repairs a whole set of bindings. tableOf repairs
 * a copy first, so it builds from bindings without clashes. An action's number is its position in
 * the table, but the settings know it by its id.
 */
#include "ControlBindings.h"

#include "engine/input/KeyNames.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace ControlBindings {

namespace {

using Bindings = std::map<std::string, std::string>;

Bindings& slot(dw::Settings& s, Device d) {
    return d == Device::Keyboard ? s.keys : s.buttons;
}

const Bindings& slot(const dw::Settings& s, Device d) {
    return d == Device::Keyboard ? s.keys : s.buttons;
}

const char* defaultOf(const Action& a, Device d) {
    return d == Device::Keyboard ? a.defaultKey : a.defaultButton;
}

/// Jump and the next line of a dialogue share A: a dialogue holds the heroine still.
bool share(int a, int b) {
    // The pair shares on both devices, so the keyboard may also have jump and nextLine on one key.
    const int jump = actionIndex("jump");
    const int line = actionIndex("nextLine");
    return (a == jump && b == line) || (a == line && b == jump);
}

/// The actions other than `action` (and those it shares with) that hold `key`.
std::vector<int> holders(const dw::Settings& s, Device d, int action, const std::string& key) {
    std::vector<int> out;
    const int n = static_cast<int>(actions().size());
    for (int i = 0; i < n; ++i) {
        // An action without a button reads as "", so an empty `key` would match it. bind and
        // checked therefore treat an empty key apart.
        if (i != action && !share(i, action) && bound(s, d, i) == key) {
            out.push_back(i);
        }
    }
    return out;
}

void set(dw::Settings& s, Device d, int action, const std::string& key) {
    const Action& a = actions()[static_cast<std::size_t>(action)];
    // The default is stored as no entry at all: jump put back on "w" loses its entry, and bound
    // then finds "w" in the table.
    if (key == defaultOf(a, d)) {
        slot(s, d).erase(a.id);
    } else {
        slot(s, d)[a.id] = key;
    }
}

} // namespace

const std::vector<Action>& actions() {
    // Each row gives the id, the game key for the keyboard, the game key for the gamepad, the
    // default key and the default button. Run and duck press arrows from the gamepad but letters
    // from the keyboard.
    static const std::vector<Action> list = {
        {"runLeft", "a", "left", "a", "pad dpleft"},
        {"runRight", "d", "right", "d", "pad dpright"},
        {"jump", "w", "w", "w", "pad a"},
        {"duck", "s", "down", "s", "pad dpdown"},
        {"attack", "x", "x", "x", "pad x"},
        {"lever", "c", "c", "c", "pad y"},
        {"nextLine", "space", "space", "space", "pad a"},
        {"quickMenu", "tab", "tab", "tab", "pad start"},
        {"checkpoint", "r", "r", "r", "pad back"},
        {"saveToMenu", "m", "m", "m", ""},
    };
    return list;
}

int actionIndex(std::string_view id) {
    const auto& list = actions();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (id == list[i].id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string bound(const dw::Settings& s, Device d, int action) {
    // The -1 that actionIndex gives for an unknown id becomes a huge index here, and at() throws
    // instead of reading outside the table.
    const Action& a = actions().at(static_cast<std::size_t>(action));
    const Bindings& b = slot(s, d);
    auto it = b.find(a.id);
    return it != b.end() ? it->second : defaultOf(a, d);
}

bool canBind(Device d, std::string_view key) {
    if (d == Device::Gamepad) {
        return dw::isPadButtonKey(key) && key != "pad guide";
    }
    static const std::vector<std::string_view> fixed = {
        "escape", "up", "down", "left", "right", "return", "backspace", "keypad enter"};
    return dw::isKeyName(key) && !dw::isPadButtonKey(key) && !key.starts_with("mouse ") &&
           std::find(fixed.begin(), fixed.end(), key) == fixed.end();
}

// All tests come before the first write, so NotAllowed and Taken leave the settings as they were.
// With jump on "w" and attack on "x", asking for "x" on jump gives Taken with attack as `other`;
// the same call with `swap` puts attack on "w" and jump on "x".
BindResult bind(dw::Settings& s, Device d, int action, const std::string& key, bool swap) {
    if (!canBind(d, key)) {
        return {Outcome::NotAllowed, -1};
    }
    const std::string old = bound(s, d, action);
    if (old == key) {
        return {Outcome::Bound, -1};
    }
    const std::vector<int> others = holders(s, d, action, key);
    if (others.empty()) {
        set(s, d, action, key);
        return {Outcome::Bound, -1};
    }
    // A swap must leave the other action a key, and one no third action holds.
    const int other = others.front();
    std::vector<int> third = holders(s, d, other, old);
    // `action` still holds its old key at this point but is about to leave it, so it does not
    // stand in the way.
    std::erase(third, action);
    // With the default buttons, attack asked onto "pad a" finds two holders, jump and nextLine,
    // and one old button cannot serve both. Jump asked onto "pad x" fails as well: attack would
    // get "pad a", which nextLine still holds.
    if (!swap || others.size() > 1 || old.empty() || !third.empty()) {
        return {Outcome::Taken, other};
    }
    set(s, d, other, old);
    set(s, d, action, key);
    return {Outcome::Swapped, other};
}

void reset(dw::Settings& s) {
    // No entry means the default, so emptying both maps is the whole reset.
    s.keys.clear();
    s.buttons.clear();
}

std::string checked(dw::Settings& s) {
    std::vector<std::string> wrong;
    for (Device d : {Device::Keyboard, Device::Gamepad}) {
        Bindings& b = slot(s, d);
        const std::string what = d == Device::Keyboard ? "key" : "button";
        for (auto it = b.begin(); it != b.end();) {
            const int action = actionIndex(it->first);
            if (action < 0) {
                wrong.push_back("no action '" + it->first + "'");
                it = b.erase(it);
            } else if (!canBind(d, it->second)) {
                // The message is built before the erase, which ends the life of the entry `it`
                // points to. erase then returns the next entry, so the loop must not advance by
                // itself.
                wrong.push_back(it->first + ": no " + what + " '" + it->second + "'");
                it = b.erase(it);
            } else {
                ++it;
            }
        }
        // An action whose key another one already holds goes back to its default; should that
        // clash too, the device's bindings all go back.
        const int n = static_cast<int>(actions().size());
        for (int i = 0; i < n; ++i) {
            const std::string key = bound(s, d, i);
            if (key.empty()) {
                continue;
            }
            // Looking only at earlier actions makes the later one of a pair give way: with attack
            // saved on "w" and jump on its default "w", attack goes back to "x".
            for (int j = 0; j < i; ++j) {
                if (!share(i, j) && bound(s, d, j) == key) {
                    wrong.push_back(std::string(actions()[i].id) + ": " + what + " '" + key +
                                    "' is " + actions()[j].id + "'s");
                    b.erase(actions()[i].id);
                    break;
                }
            }
        }
        // Erasing an entry does not settle every clash. With jump saved on "x" and attack on its
        // default "x", attack has no entry to erase, so the clash is still there and the whole
        // device is cleared. The defaults clash only where sharing is allowed.
        for (int i = 0; i < n; ++i) {
            const std::string key = bound(s, d, i);
            if (!key.empty() && !holders(s, d, i, key).empty()) {
                b.clear();
                break;
            }
        }
    }
    if (wrong.empty()) {
        return "";
    }
    std::string line = "some key bindings in the settings could not be used (";
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        line += (i > 0 ? "; " : "") + wrong[i];
    }
    return line + "); those actions keep their default keys";
}

dw::KeyTable tableOf(const dw::Settings& settings) {
    // The repair happens on a copy, so the caller's settings stay as they are, and the line about
    // what was set back is dropped.
    dw::Settings s = settings;
    checked(s);
    dw::KeyTable t;
    const int n = static_cast<int>(actions().size());
    // The default keys of the actions press nothing unless an action is bound to them.
    for (const Action& a : actions()) {
        // Indexing alone creates an empty list. With jump moved from "w" to "j", "w" keeps that
        // empty list and "j" gets "w".
        t.presses[a.key];
    }
    // Buttons no action holds: the d-pad keeps the arrows and B the menus' back.
    const std::map<std::string, std::string> spare = {{"pad dpup", "up"},
                                                      {"pad dpdown", "down"},
                                                      {"pad dpleft", "left"},
                                                      {"pad dpright", "right"},
                                                      {"pad b", "x"}};
    for (const auto& [button, key] : spare) {
        t.presses[button] = {key};
    }
    // One map serves both devices, since canBind keeps pad names out of the keyboard bindings and
    // other names out of the gamepad's.
    std::map<std::string, bool> claimed;
    for (int i = 0; i < n; ++i) {
        const Action& a = actions()[static_cast<std::size_t>(i)];
        const std::string key = bound(s, Device::Keyboard, i);
        std::vector<std::string>& keys = t.presses[key];
        if (!claimed[key]) {
            keys.clear();
            claimed[key] = true;
        }
        keys.push_back(a.key);
        const std::string button = bound(s, Device::Gamepad, i);
        if (button.empty()) {
            continue;
        }
        std::vector<std::string>& presses = t.presses[button];
        // The first action on a button throws out its spare entry, and an action sharing the
        // button adds to the list. By default "pad a" ends up pressing both "w" and "space", while
        // "pad b", which no action claims, keeps "x".
        if (!claimed[button]) {
            presses.clear();
            claimed[button] = true;
        }
        presses.push_back(a.padKey);
    }
    return t;
}

std::string filled(std::string text, const dw::Settings& settings) {
    const int n = static_cast<int>(actions().size());
    for (int i = 0; i < n; ++i) {
        const std::string id = actions()[static_cast<std::size_t>(i)].id;
        for (Device d : {Device::Keyboard, Device::Gamepad}) {
            // The closing brace is part of the mark, so "{jump}" does not match inside
            // "{jump.pad}".
            const std::string mark = "{" + id + (d == Device::Gamepad ? ".pad}" : "}");
            const std::string key = bound(settings, d, i);
            const std::string name = key.empty() ? "-" : displayName(key);
            // The search goes on behind the inserted name, so a name is not scanned for the same
            // mark again.
            for (std::size_t at = text.find(mark); at != std::string::npos;
                 at = text.find(mark, at + name.size())) {
                text.replace(at, mark.size(), name);
            }
        }
    }
    return text;
}

std::string displayName(std::string_view key) {
    static const std::map<std::string, std::string, std::less<>> shortNames = {
        {"pad a", "A"},
        {"pad b", "B"},
        {"pad x", "X"},
        {"pad y", "Y"},
        {"pad back", "Back"},
        {"pad start", "Start"},
        {"pad guide", "Guide"},
        {"pad leftstick", "L3"},
        {"pad rightstick", "R3"},
        {"pad leftshoulder", "LB"},
        {"pad rightshoulder", "RB"},
        {"pad dpup", "D-pad Up"},
        {"pad dpdown", "D-pad Down"},
        {"pad dpleft", "D-pad Left"},
        {"pad dpright", "D-pad Right"},
        {"left shift", "L Shift"},
        {"right shift", "R Shift"},
        {"left ctrl", "L Ctrl"},
        {"right ctrl", "R Ctrl"},
        {"left alt", "L Alt"},
        {"right alt", "R Alt"},
    };
    if (auto it = shortNames.find(key); it != shortNames.end()) {
        return it->second;
    }
    // Names not in the table lose a leading "pad " and get a capital at the start of each word, so
    // "space" becomes "Space".
    std::string name(key.starts_with("pad ") ? key.substr(4) : key);
    bool start = true;
    for (char& c : name) {
        if (start) {
            // toupper is undefined for negative values, which a plain char may hold, hence the
            // cast to unsigned char.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        start = c == ' ';
    }
    return name;
}

} // namespace ControlBindings

/*
 * Runs the controls panel, where a cursor walks the rows, the option rows change settings and the
 * action rows bind keys and buttons. Listen turns key capture on; Update then passes captured keys
 * to take, and reads none of the panel's own keys, until stopListening ends it. take tries the
 * binding on a copy of the settings and gives the copy to the engine only when bind succeeded.
 * Cells are numbered action * 2 + column, with column 0 for the keyboard. show rewrites the labels
 * from the engine's settings.
 */
#include "ControlOptions.h"

#include "OptionRows.h"

#include "OptionsMenu.h"

#include "engine/core/Engine.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"

#include <algorithm>

namespace {

using ControlBindings::Device;

std::string text(const char* key) {
    return dw::Localization::text("Bindings", key);
}

// An action's id is also the key of its name in the localisation.
std::string actionName(int action) {
    return text(ControlBindings::actions()[static_cast<std::size_t>(action)].id);
}

void replace(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` cannot
    // loop for ever.
    for (std::size_t at = s.find(from); at != std::string::npos;
         at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}

// The action rows lie between FirstAction and ResetRow, so this follows the row numbers. Start
// checks that it matches the table of actions.
constexpr int kActions = ControlOptions::ResetRow - ControlOptions::FirstAction;

} // namespace

void ControlOptions::reflect(dw::TypeBuilder<ControlOptions>& t) {
    t.field("keyCells", &ControlOptions::keyCells)
        .field("buttonCells", &ControlOptions::buttonCells)
        .field("rumbleValue", &ControlOptions::rumbleValue)
        .field("speedValue", &ControlOptions::speedValue)
        .field("leftHandedValue", &ControlOptions::leftHandedValue)
        .field("message", &ControlOptions::message)
        .field("rows", &ControlOptions::rows)
        .field("cursor", &ControlOptions::cursor)
        .field("click", &ControlOptions::click)
        .op("Listen", &ControlOptions::Listen)
        .op("Decrease", &ControlOptions::Decrease)
        .op("Increase", &ControlOptions::Increase)
        .op("Reset", &ControlOptions::Reset)
        .op("Close", &ControlOptions::Close);
}

void ControlOptions::Start() {
    // The sizes are checked once here because show indexes these lists without a check of its own.
    // Single cells may still be unset.
    if (static_cast<int>(keyCells.size()) != kActions ||
        static_cast<int>(buttonCells.size()) != kActions ||
        static_cast<int>(rows.size()) != kRows ||
        static_cast<int>(ControlBindings::actions().size()) != kActions) {
        throw dw::DataError("object '" + object().name() + "', component 'ControlOptions': needs " +
                            std::to_string(kActions) + " key and button cells and " +
                            std::to_string(kRows) + " rows");
    }
    show();
}

void ControlOptions::OnEnable() {
    _selected = 0;
    _column = 0;
    if (message) {
        message->text.clear();
    }
    // Before Start has run the list sizes are unchecked, so show has to wait; Start calls it
    // itself.
    if (started()) {
        show();
    }
}

void ControlOptions::OnDisable() {
    // Capture left on would outlive the panel and keep the keys from the rest of the game.
    stopListening();
}

void ControlOptions::Update() {
    if (_listening >= 0) {
        if (std::optional<std::string> key = dw::input().takeCapturedKey()) {
            take(*key);
            show();
        }
        // Returning even without a key keeps the press being bound from also moving the cursor or
        // closing the panel.
        return;
    }
    // In a level escape saves and quits, as it does behind the options panel.
    const OptionsMenu* menu = object().getComponentInParent<OptionsMenu>();
    // takeKey stands last, so escape is taken here only under a menu that has a `backScene`.
    const bool escapeBack =
        menu != nullptr && !menu->backScene.empty() && OptionRows::takeKey("escape");
    if (escapeBack || OptionRows::takeKey("backspace") || OptionRows::takeKey("x")) {
        Close();
        return;
    }
    _selected = OptionRows::walk(_selected, kRows);
    const bool left = OptionRows::takeKey("left") || OptionRows::takeKey("a");
    const bool right = OptionRows::takeKey("right") || OptionRows::takeKey("d");
    // Left and right change the value on the rows before FirstAction, and choose the key or button
    // column on the others. Right wins when both were pressed.
    if (_selected < FirstAction && (left || right)) {
        change(_selected, right ? +1 : -1);
    } else if (left || right) {
        _column = right ? 1 : 0;
    }
    if (OptionRows::takeKey("return") || OptionRows::takeKey("space")) {
        if (_selected == BackRow) {
            Close();
            return;
        }
        // ResetRow lies just past the action rows, so it has to be tested before the FirstAction
        // comparison. Otherwise it would become a cell number that Listen refuses as out of range.
        if (_selected == ResetRow) {
            Reset();
        } else if (_selected == Rumble || _selected == LeftHanded) {
            change(_selected, +1);
        } else if (_selected >= FirstAction) {
            Listen((_selected - FirstAction) * 2 + _column);
        }
    }
    show();
}

void ControlOptions::Listen(int cell) {
    // With ten actions the cells run from 0 to 19; cell 7 is the button of action 3, duck.
    if (cell < 0 || cell >= kActions * 2) {
        return;
    }
    _listening = cell;
    _selected = FirstAction + cell / 2;
    _column = cell % 2;
    // A key waiting for its second press belongs to the cell it was pressed for, so a new cell
    // starts without one.
    _swapKey.reset();
    dw::input().captureKeys(true);
    say(_column == 0 ? "pressKey" : "pressButton", actionName(cell / 2));
    show();
}

void ControlOptions::take(const std::string& key) {
    const int action = _listening / 2;
    const Device device = _column == 0 ? Device::Keyboard : Device::Gamepad;
    const std::string name = ControlBindings::displayName(key);
    // These two leave the binding as it was. Neither can be bound on the keyboard, so no choice is
    // lost.
    if (key == "escape" || key == "backspace") {
        stopListening();
        say("kept", actionName(action));
        return;
    }
    // A key from the wrong device only gives a message. Listening goes on, so the player can press
    // another one.
    if (device == Device::Keyboard && dw::isPadButtonKey(key)) {
        say("notKey", actionName(action), name);
        return;
    }
    if (device == Device::Gamepad && !dw::isPadButtonKey(key)) {
        say("notButton", actionName(action), name);
        return;
    }
    dw::Settings s = dw::engine().settings();
    // Read before bind overwrites it, because the message about a swap names the key the other
    // action received.
    const std::string old = ControlBindings::bound(s, device, action);
    const ControlBindings::BindResult r =
        ControlBindings::bind(s, device, action, key, _swapKey == key);
    switch (r.outcome) {
    case ControlBindings::Outcome::Bound:
        stopListening();
        dw::engine().changeSettings(s);
        say("bound", actionName(action), name);
        break;
    case ControlBindings::Outcome::Swapped:
        stopListening();
        dw::engine().changeSettings(s);
        say("swapped", actionName(action), name, actionName(r.other),
            ControlBindings::displayName(old));
        break;
    case ControlBindings::Outcome::Taken:
        // Leaving by return keeps the cell listening and skips the click below, which sounds only
        // for Bound and Swapped.
        _swapKey = key;
        say("taken", actionName(action), name, actionName(r.other));
        return;
    case ControlBindings::Outcome::NotAllowed:
        say("fixed", actionName(action), name);
        return;
    }
    if (click) {
        click->Play();
    }
}

void ControlOptions::stopListening() {
    // Capture is switched off only if this panel is listening, so further calls do nothing. The
    // input system is looked up and tested, since this also runs from OnDisable.
    if (_listening >= 0) {
        _listening = -1;
        _swapKey.reset();
        if (dw::Input* in = dw::engine().findSystem<dw::Input>()) {
            in->captureKeys(false);
        }
    }
}

void ControlOptions::Decrease(int row) {
    // The clamp keeps `_selected` usable as an index for show. change gets the row as given and
    // ignores one that holds no option.
    _selected = std::clamp(row, 0, static_cast<int>(BackRow));
    change(row, -1);
    show();
}

void ControlOptions::Increase(int row) {
    _selected = std::clamp(row, 0, static_cast<int>(BackRow));
    change(row, +1);
    show();
}

void ControlOptions::change(int row, int direction) {
    dw::Settings s = dw::engine().settings();
    if (row == Rumble) {
        // On and off have only two states, so either direction flips them; the speed moves one
        // step up or down.
        s.rumble = !s.rumble;
    } else if (row == LeftHanded) {
        s.leftHanded = !s.leftHanded;
    } else if (row == Speed) {
        s.gameSpeed += direction * dw::Settings::kGameSpeedStep;
    } else {
        return;
    }
    OptionRows::apply(s, click);
}

void ControlOptions::Reset() {
    stopListening();
    dw::Settings s = dw::engine().settings();
    // Only the bindings go back; rumble, game speed and the left-handed layout keep their values.
    ControlBindings::reset(s);
    dw::engine().changeSettings(s);
    say("resetDone");
    if (click) {
        click->Play();
    }
    show();
}

void ControlOptions::Close() {
    stopListening();
    object().setActive(false);
}

void ControlOptions::say(const char* key, const std::string& action, const std::string& name,
                         const std::string& other, const std::string& otherName) {
    if (!message) {
        return;
    }
    std::string line = text(key);
    // A mark that the text does not contain is passed over, so one function serves messages with
    // one name and with four.
    replace(line, "{action}", action);
    replace(line, "{key}", name);
    replace(line, "{other}", other);
    replace(line, "{otherKey}", otherName);
    message->text = line;
}

void ControlOptions::show() {
    const dw::Settings& s = dw::engine().settings();
    if (rumbleValue) {
        rumbleValue->text = text(s.rumble ? "on" : "off");
    }
    if (leftHandedValue) {
        leftHandedValue->text = text(s.leftHanded ? "on" : "off");
    }
    if (speedValue) {
        speedValue->text = std::to_string(s.gameSpeed) + "%";
    }
    for (int i = 0; i < kActions; ++i) {
        for (int column = 0; column < 2; ++column) {
            dw::TextLabel* cell = (column == 0 ? keyCells : buttonCells)[i].get();
            if (cell == nullptr) {
                continue;
            }
            const Device d = column == 0 ? Device::Keyboard : Device::Gamepad;
            const std::string key = ControlBindings::bound(s, d, i);
            std::string shown = key.empty() ? "-" : ControlBindings::displayName(key);
            // Listen also selects its cell, so the waiting cell reads "[...]", while a chosen cell
            // at rest reads, for example, "[W]".
            if (_listening == i * 2 + column) {
                shown = "...";
            }
            const bool chosen = _selected == FirstAction + i && _column == column;
            cell->text = chosen ? "[" + shown + "]" : shown;
        }
    }
    if (cursor && rows[_selected] && rows[0]) {
        _cursor.follow(*cursor, *rows[_selected], *rows[0]);
    }
}

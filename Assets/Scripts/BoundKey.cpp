/*
 * Keeps a label in step with the player's control bindings. Start checks the configured names,
 * then show writes the text; OnEnable calls show again, so a binding changed while the object was
 * off appears when it comes back. Nothing is polled, so a label that stays enabled keeps its text
 * until then.
 */
#include "BoundKey.h"

#include "ControlBindings.h"

#include "engine/core/Engine.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>

void BoundKey::reflect(dw::TypeBuilder<BoundKey>& t) {
    t.field("actions", &BoundKey::actions)
        .field("device", &BoundKey::device)
        .field("spare", &BoundKey::spare);
}

void BoundKey::Start() {
    if (device != "keyboard" && device != "gamepad") {
        throw dw::DataError("object '" + object().name() + "', component 'BoundKey': device '" +
                            device + "' (expected keyboard or gamepad)");
    }
    // A spare is looked up among gamepad bindings only, so it is refused for any other device.
    if (!spare.empty() && (device != "gamepad" ||
                           !ControlBindings::canBind(ControlBindings::Device::Gamepad, spare))) {
        throw dw::DataError("object '" + object().name() + "', component 'BoundKey': spare '" +
                            spare + "' (expected a gamepad button)");
    }
    for (const std::string& a : actions) {
        if (ControlBindings::actionIndex(a) < 0) {
            throw dw::DataError("object '" + object().name() +
                                "', component 'BoundKey': no action '" + a + "'");
        }
    }
    show();
}

void BoundKey::OnEnable() {
    // Before Start has run the action names are unchecked, and show uses their indices without
    // testing for -1.
    if (started()) {
        show();
    }
}

bool BoundKey::spareHeldElsewhere(const dw::Settings& s) const {
    const int n = static_cast<int>(ControlBindings::actions().size());
    for (int i = 0; i < n; ++i) {
        const std::string id = ControlBindings::actions()[static_cast<std::size_t>(i)].id;
        // Actions listed on this label may hold the spare button themselves without it counting as
        // taken.
        const bool own = std::find(actions.begin(), actions.end(), id) != actions.end();
        if (!own && ControlBindings::bound(s, ControlBindings::Device::Gamepad, i) == spare) {
            return true;
        }
    }
    return false;
}

void BoundKey::show() {
    dw::TextLabel* label = object().getComponent<dw::TextLabel>();
    if (label == nullptr) {
        return;
    }
    // The label's text is kept once, before the first overwrite; a later capture could take
    // generated key names for the original wording.
    if (!_kept) {
        _ownText = label->text;
        _kept = true;
    }
    const auto d =
        device == "gamepad" ? ControlBindings::Device::Gamepad : ControlBindings::Device::Keyboard;
    const dw::Settings& s = dw::engine().settings();
    // With a spare set, the listed actions' own bindings do not affect the text: it is either the
    // original wording or a dash.
    if (!spare.empty()) {
        label->text = spareHeldElsewhere(s) ? "-" : _ownText;
        return;
    }
    bool moved = false;
    std::string names;
    for (const std::string& a : actions) {
        const int i = ControlBindings::actionIndex(a);
        const ControlBindings::Action& action =
            ControlBindings::actions()[static_cast<std::size_t>(i)];
        const std::string key = ControlBindings::bound(s, d, i);
        // One changed binding is enough to replace the whole text. With two actions, the first
        // unbound and the second on a key displayed as Q, the label reads "- Q"; with both at
        // their defaults it keeps its own text.
        moved = moved || key != (d == ControlBindings::Device::Gamepad ? action.defaultButton
                                                                       : action.defaultKey);
        names +=
            (names.empty() ? "" : " ") + (key.empty() ? "-" : ControlBindings::displayName(key));
    }
    label->text = moved ? names : _ownText;
}

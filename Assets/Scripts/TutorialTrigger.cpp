/*
 * Puts a hint into a shared label while the player is in the trigger, worded for the device in
 * use. Entering calls showFor, which picks the line, fills it from the settings and remembers text
 * and device; Update calls it again when the device changes, and leaving empties and hides the
 * label.
 */
#include "TutorialTrigger.h"

#include "ControlBindings.h"

#include "engine/core/Engine.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/StringTables.h"
#include "engine/input/Input.h"

dw::LocalizedString TutorialTrigger::shownText(bool touch) const {
    if (!touch || tutorialText.empty()) {
        return tutorialText;
    }
    // A variant counts as present when the fallback language's table has it, whichever language is
    // shown.
    const auto known = [](const dw::LocalizedString& s) {
        return dw::StringTables::find(dw::Localization::kFallbackCode, s.table, s.key) != nullptr;
    };
    dw::LocalizedString line = tutorialText;
    // The suffixes add up: "jump" becomes "jump_touch", then for a left-handed player
    // "jump_touch_left". Without a "jump_touch" the second test looks for "jump_left".
    if (dw::LocalizedString variant{line.table, line.key + "_touch"}; known(variant)) {
        line = variant;
    }
    // The left-handed layout swaps the sides a touch line speaks of.
    if (dw::engine().settings().leftHanded) {
        if (dw::LocalizedString mirrored{line.table, line.key + "_left"}; known(mirrored)) {
            line = mirrored;
        }
    }
    return line;
}

bool TutorialTrigger::touchInUse() {
    const dw::Input* input = dw::engine().findSystem<dw::Input>();
    return input != nullptr && input->touchInUse();
}

void TutorialTrigger::showFor(bool touch) {
    dw::TextLabel* label = tutorial.get();
    _shownLine = ControlBindings::filled(shownText(touch).resolve(), dw::engine().settings());
    label->text = _shownLine;
    label->object().setActive(true);
    _shownForTouch = touch;
}

// Compares the label's text with the line put up here, so that another hint's text in the shared
// label is not overwritten.
void TutorialTrigger::Update() {
    // A key pressed or a screen touched under the hint turns it to that device's line.
    if (_shownForTouch && tutorial && tutorial->text == _shownLine &&
        *_shownForTouch != touchInUse()) {
        showFor(!*_shownForTouch);
    }
}

void TutorialTrigger::OnTriggerEnter(dw::Object& other) {
    if (!other.compareTag("Player") || !tutorial) {
        return;
    }
    showFor(touchInUse());
}

void TutorialTrigger::OnTriggerExit(dw::Object& other) {
    dw::TextLabel* label = tutorial.get();
    if (!other.compareTag("Player") || label == nullptr) {
        return;
    }
    _shownForTouch.reset();
    label->text.clear();
    label->object().setActive(false);
}

void TutorialTrigger::reflect(dw::TypeBuilder<TutorialTrigger>& t) {
    t.field("tutorial", &TutorialTrigger::tutorial)
        .field("tutorialText", &TutorialTrigger::tutorialText);
}

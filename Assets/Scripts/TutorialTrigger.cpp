#include "TutorialTrigger.h"

#include "ControlBindings.h"

#include "engine/core/Engine.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/StringTables.h"
#include "engine/input/Input.h"

dw::LocalizedString TutorialTrigger::shownText(bool touch) const {
    if (touch && !tutorialText.empty()) {
        dw::LocalizedString variant{tutorialText.table, tutorialText.key + "_touch"};
        if (dw::StringTables::find(dw::Localization::kFallbackCode, variant.table, variant.key)) {
            return variant;
        }
    }
    return tutorialText;
}

void TutorialTrigger::OnTriggerEnter(dw::Object& other) {
    dw::TextLabel* label = tutorial.get();
    if (!other.compareTag("Player") || label == nullptr) {
        return;
    }
    const dw::Input* input = dw::engine().findSystem<dw::Input>();
    label->text = ControlBindings::filled(
        shownText(input != nullptr && input->touchInUse()).resolve(), dw::engine().settings());
    label->object().setActive(true);
}

void TutorialTrigger::OnTriggerExit(dw::Object& other) {
    dw::TextLabel* label = tutorial.get();
    if (!other.compareTag("Player") || label == nullptr) {
        return;
    }
    label->text.clear();
    label->object().setActive(false);
}

void TutorialTrigger::reflect(dw::TypeBuilder<TutorialTrigger>& t) {
    t.field("tutorial", &TutorialTrigger::tutorial)
        .field("tutorialText", &TutorialTrigger::tutorialText);
}

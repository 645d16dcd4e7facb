#include "TutorialTrigger.h"

void TutorialTrigger::OnTriggerEnter(dw::Object& other) {
    dw::TextLabel* label = tutorial.get();
    if (!other.compareTag("Player") || label == nullptr) {
        return;
    }
    label->text = tutorialText.resolve();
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

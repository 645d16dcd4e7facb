/*
 * Overwrites the positions of eight interface objects in Start, so whatever the scene gave them is
 * lost from then on. The confines, the knob and the keys share one point, 156 by 123; move them
 * together to keep them aligned.
 */
#include "FixUI.h"

namespace {

// An unset element is skipped, and z becomes 0.
void place(const dw::ObjectRef& element, float x, float y) {
    if (dw::Object* o = element.get()) {
        o->transform().setPosition({x, y, 0.0f});
    }
}

} // namespace

void FixUI::Start() {
    place(hearts, -500000.0f, -500000.0f);
    place(jumpButton, 1700.0f, 120.0f);
    place(tutorialText, 900.0f, 120.0f);
    place(confines, 156.0f, 123.0f);
    place(knob, 156.0f, 123.0f);
    place(gemCounter, 120.0f, 1000.0f);
    place(keys, 156.0f, 123.0f);
    place(quickMenuButton, 1700.0f, 800.0f);
}

void FixUI::reflect(dw::TypeBuilder<FixUI>& t) {
    t.field("hearts", &FixUI::hearts)
        .field("jumpButton", &FixUI::jumpButton)
        .field("tutorialText", &FixUI::tutorialText)
        .field("confines", &FixUI::confines)
        .field("knob", &FixUI::knob)
        .field("gemCounter", &FixUI::gemCounter)
        .field("keys", &FixUI::keys)
        .field("quickMenuButton", &FixUI::quickMenuButton);
}

/*
 * Turns the pointer's down and up events into a held flag, which MobileControls reads to drive the
 * jump.
 */
#include "JumpButton.h"

void JumpButton::reflect(dw::TypeBuilder<JumpButton>& t) {
    t.field("buttonPressed", &JumpButton::buttonPressed)
        .op("OnPointerDown", &JumpButton::OnPointerDown)
        .op("OnPointerUp", &JumpButton::OnPointerUp);
}

void JumpButton::OnPointerDown() {
    buttonPressed = true;
}

void JumpButton::OnPointerUp() {
    buttonPressed = false;
}

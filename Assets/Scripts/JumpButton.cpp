/*
 * Keeps one flag that the pointer-down and pointer-up operations set and clear, and mirrors the
 * button's transform when the layout check reports a change, first during Start.
 */
#include "JumpButton.h"

#include "ControlInput.h"

void JumpButton::reflect(dw::TypeBuilder<JumpButton>& t) {
    t.field("buttonPressed", &JumpButton::buttonPressed)
        .op("OnPointerDown", &JumpButton::OnPointerDown)
        .op("OnPointerUp", &JumpButton::OnPointerUp);
}

void JumpButton::Start() {
    Update();
}

void JumpButton::Update() {
    if (ControlInput::layoutChanged(_mirrored)) {
        ControlInput::mirror(transform());
    }
}

void JumpButton::OnPointerDown() {
    buttonPressed = true;
}

void JumpButton::OnPointerUp() {
    buttonPressed = false;
}

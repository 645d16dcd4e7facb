/*
 * Holds one target lever for the on-screen button: setNear changes the target and the interactable
 * flag together, Update draws the images from that flag each frame, and a press throws the Lever
 * found on the target.
 */
#include "LeverButton.h"

#include "lever.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void LeverButton::Update() {
    const dw::Button* b = getComponent<dw::Button>();
    show(b != nullptr && b->interactable());
}

void LeverButton::show(bool on) {
    for (const auto& image : images) {
        if (dw::Image* i = image.get()) {
            i->setEnabled(on);
        }
    }
}

void LeverButton::PressLeverButton() {
    if (dw::Object* target = _targetLever.get()) {
        if (Lever* l = target->getComponent<Lever>()) {
            l->TriggerLever();
        }
    }
}

void LeverButton::WakeMeUp(dw::Object* lever) {
    // A null lever stores an empty reference, and a press then does nothing.
    _targetLever = lever ? lever->ref() : dw::ObjectRef();
}

void LeverButton::setNear(dw::Object* lever) {
    if (dw::Button* b = getComponent<dw::Button>()) {
        b->setInteractable(lever != nullptr);
    }
    WakeMeUp(lever);
}

void LeverButton::reflect(dw::TypeBuilder<LeverButton>& t) {
    t.field("images", &LeverButton::images).op("PressLeverButton", &LeverButton::PressLeverButton);
}

/*
 * Remembers the lever the heroine stands at and passes a press on to it. A lever's trigger area
 * calls setNear, which sets the button's interactable flag and the target together; Update then
 * reads that flag back and draws or hides the images. Each frame also follows the layout.
 */
#include "LeverButton.h"

#include "ControlInput.h"
#include "lever.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <utility>
#include <vector>

void LeverButton::Start() {
    followLayout();
}

void LeverButton::Update() {
    followLayout();
    const dw::Button* b = getComponent<dw::Button>();
    show(b != nullptr && b->interactable());
}

void LeverButton::followLayout() {
    if (!ControlInput::layoutChanged(_mirrored)) {
        return;
    }
    // Mirroring the button would carry its children along, so those that are not its own pictures
    // have their positions noted first and put back afterwards.
    std::vector<std::pair<dw::Transform*, dw::Vec3>> stay;
    for (dw::Transform* child : transform().children()) {
        const bool ownPicture =
            std::any_of(images.begin(), images.end(), [child](const auto& image) {
                return image && &image->object() == &child->object();
            });
        if (!ownPicture) {
            stay.emplace_back(child, child->position());
        }
    }
    ControlInput::mirror(transform());
    for (const auto& [child, at] : stay) {
        child->setPosition(at);
    }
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
    // Null clears the target, after which a press does nothing.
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

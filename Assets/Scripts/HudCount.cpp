/*
 * Each frame, enables the part images if the label exists, is active and enabled and has text, and
 * disables them otherwise.
 */
#include "HudCount.h"

#include "engine/ui/Image.h"

void HudCount::Update() {
    const dw::TextLabel* l = label.get();
    const bool says = l != nullptr && l->isActiveAndEnabled() && !l->text.empty();
    for (const dw::ComponentRef<dw::Image>& part : parts) {
        if (dw::Image* image = part.get()) {
            image->setEnabled(says);
        }
    }
}

void HudCount::reflect(dw::TypeBuilder<HudCount>& t) {
    t.field("label", &HudCount::label).field("parts", &HudCount::parts);
}

/*
 * Sets the label once, from "v" and DEWFALL_VERSION joined at compile time.
 */
#include "VersionLabel.h"

#include "engine/ui/TextLabel.h"

void VersionLabel::Start() {
    if (auto* label = getComponent<dw::TextLabel>()) {
        label->text = "v" DEWFALL_VERSION;
    }
}

void VersionLabel::reflect(dw::TypeBuilder<VersionLabel>& /*t*/) {}

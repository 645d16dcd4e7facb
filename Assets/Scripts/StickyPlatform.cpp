#include "StickyPlatform.h"

void StickyPlatform::OnTriggerEnter(dw::Object& other) {
    if (other.compareTag("Player")) {
        other.transform().setParent(&transform());
    }
}

void StickyPlatform::OnTriggerExit(dw::Object& other) {
    // Stepping onto a touching platform, she enters its area before she leaves this one: by
    // then she rides the other, which keeps her.
    if (other.compareTag("Player") && other.transform().parent() == &transform()) {
        other.transform().detach();
    }
}

void StickyPlatform::reflect(dw::TypeBuilder<StickyPlatform>&) {}

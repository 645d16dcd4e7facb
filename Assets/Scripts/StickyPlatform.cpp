#include "StickyPlatform.h"

void StickyPlatform::OnTriggerEnter(dw::Object& other) {
    if (other.compareTag("Player")) {
        other.transform().setParent(&transform());
    }
}

void StickyPlatform::OnTriggerExit(dw::Object& other) {
    // From any parent, also one that is not this platform.
    if (other.compareTag("Player")) {
        other.transform().detach();
    }
}

void StickyPlatform::reflect(dw::TypeBuilder<StickyPlatform>&) {}

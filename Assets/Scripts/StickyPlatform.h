#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// Carries the heroine while she is in its trigger area: she becomes the platform's child
/// (keeping where she is), so she moves with it exactly, and is detached when she leaves, unless
/// she rides another platform by then.
class StickyPlatform : public dw::Component {
public:
    void OnTriggerEnter(dw::Object& other) override;
    void OnTriggerExit(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<StickyPlatform>& t);
};

#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// Writes the game's version ("v0.1") into its object's text label, so the credits always
/// name the build that is running.
class VersionLabel : public dw::Component {
public:
    void Start() override;

    static void reflect(dw::TypeBuilder<VersionLabel>& t);
};

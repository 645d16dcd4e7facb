#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// Turns its object about its own z axis at a fixed rate (counter-clockwise for a positive
/// speed): mill wheels, fans, cogs.
class SpiralMovement : public dw::Component {
public:
    /// Full turns per second.
    float speed = 0.25f;

    void Update() override;

    static void reflect(dw::TypeBuilder<SpiralMovement>& t);
};

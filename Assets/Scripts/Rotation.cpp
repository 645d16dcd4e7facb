#include "Rotation.h"

#include "engine/core/Engine.h"

#include <cmath>

void SpiralMovement::Update() {
    const float dt = static_cast<float>(dw::engine().time().deltaTime());
    // Kept within one turn, so a wheel turning all game long keeps its precision.
    transform().setLocalRotation(
        std::fmod(transform().localRotation() + speed * 360.0f * dt, 360.0f));
}

void SpiralMovement::reflect(dw::TypeBuilder<SpiralMovement>& t) {
    t.field("speed", &SpiralMovement::speed);
}

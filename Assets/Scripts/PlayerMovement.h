#pragma once

#include "HeroineControls.h"

#include "engine/reflect/TypeRegistry.h"

/// The heroine's keyboard control: runs on the axis "Horizontal", jumps with a hold-to-rise jump,
/// ducks, and picks her animation value ("state"). A touch hands the body to `MobileControls`;
/// then this only mirrors the facing into the game state, until a key gives it back.
class PlayerMovement : public HeroineMovement<float> {
public:
    void Update() override;

    void Jump();

    static void reflect(dw::TypeBuilder<PlayerMovement>& t);

private:
    void UpdateAnimation();

    float _directionX = 0.0f;
};

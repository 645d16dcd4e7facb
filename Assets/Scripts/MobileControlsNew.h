#pragma once

#include "HeroineControls.h"

#include "engine/reflect/TypeRegistry.h"

#include <cstdint>

namespace dw {
class Rigidbody2D;
} // namespace dw

class PlayerMovementNew;

/// Drives `PlayerMovementNew` from the on-screen joystick and jump button. It moves nothing
/// itself: each frame it switches the movement to touch mode, frees the body and calls the
/// movement's own steps, with its own duck threshold (-78 pixels, where the movement uses -50).
/// Its `movespeed` is rewritten to 0 or 8 each frame and only kept for the scene data.
class MobileControlsNew : public HeroineTouchDriver<std::int32_t> {
public:
    void Start() override;
    void Update() override;

    /// Bound to the jump button's press.
    void Jump();

    static void reflect(dw::TypeBuilder<MobileControlsNew>& t);

private:
    dw::Rigidbody2D* _rb = nullptr;
    dw::Animator* _anim = nullptr;
    dw::ComponentRef<PlayerMovementNew> _playerMovementNew;
};

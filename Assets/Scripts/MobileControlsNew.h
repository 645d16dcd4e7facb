#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <optional>

namespace dw {
class BoxCollider2D;
class FollowCamera;
class Rigidbody2D;
} // namespace dw

class ManageData;
class JoystickBehaviour;
class JumpButton;
class PlayerMovementNew;

/// Drives `PlayerMovementNew` from the on-screen joystick and jump button. It moves nothing
/// itself: each frame it switches the movement to touch mode, frees the body and calls the
/// movement's own steps, with its own duck threshold (-78 pixels, where the movement uses -50).
class MobileControlsNew : public dw::Component {
public:
    /// Rewritten to 0 or 8 each frame; only kept for the scene data.
    std::int32_t movespeed = 0;
    dw::LayerMask jumpableGround;
    float jumpforce = 0.0f;
    dw::ComponentRef<dw::FollowCamera> camera;
    dw::ObjectRef duck;
    bool lookingLmb = false;
    bool lookingRmb = false;
    dw::ComponentRef<JoystickBehaviour> joystickBehaviour;
    dw::ComponentRef<JumpButton> jumpButton;
    float jumpButtonGracePeriod = 0.0f;

    static constexpr int State = dw::Animator::stringToHash("state");
    static constexpr int LandNow = dw::Animator::stringToHash("land NOW");

    void Start() override;
    void Update() override;

    /// Bound to the jump button's press.
    void Jump();

    static void reflect(dw::TypeBuilder<MobileControlsNew>& t);

private:
    /// An animation event may call it.
    void UndoLandingStuff();
    bool joystickDown() const;
    bool joystickUp() const;
    bool joystickLeft() const;
    bool joystickRight() const;
    float offsetX() const;
    float offsetY() const;
    bool buttonPressed() const;

    dw::Rigidbody2D* _rb = nullptr;
    dw::BoxCollider2D* _coll = nullptr;
    dw::Animator* _anim = nullptr;
    dw::ComponentRef<PlayerMovementNew> _playerMovementNew;
    float _jumpVelocity = 0.0f;
    bool _idle = true;
    bool _running = false;
    bool _jumping = false;
    bool _freeFall = false;
    bool _canJump = true;
    /// Never set here, so the speed written is always 8.
    bool _ducking = false;
    std::optional<float> _lastGroundedTime;
    std::optional<float> _jumpButtonPressedTime;
    std::int32_t _state = 1;
    std::int32_t _idleR = 1, _idleL = 2;
    std::int32_t _absprungR = 3, _absprungL = 4;
    std::int32_t _jumpR = 5, _jumpL = 6;
    std::int32_t _landingR = 7, _landingL = 8;
    std::int32_t _runR = 9, _runL = 10;
    std::int32_t _whichJumpSnd = 0;
    std::int32_t _whichStep = 0;
    dw::ComponentRef<ManageData> _manageData;
    float _deltaX = 0.0f;
    float _deltaY = 0.0f;
    float _landTimer = 0.0f;
};

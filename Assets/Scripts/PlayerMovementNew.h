#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <optional>

namespace dw {
class AudioSource;
class BoxCollider2D;
class FollowCamera;
class Rigidbody2D;
} // namespace dw

class ManageData;
class JoystickBehaviour;
class JumpButton;
class MobileControls;

/// A self-contained movement for the heroine that reads the keyboard and the on-screen joystick
/// and jump button itself, through small public steps that `MobileControlsNew` calls as well.
/// Same rules and animation values as `PlayerMovement`; it leaves the saved facing alone.
class PlayerMovementNew : public dw::Component {
public:
    dw::LayerMask jumpableGround;
    /// Horizontal speed factor: world units per second per axis unit (keyboard) or per pixel of
    /// joystick offset (touch, where the touch step sets it to 0 or 8).
    std::int32_t movespeed = 0;
    float jumpforce = 0.0f;
    float jumpButtonGracePeriod = 0.0f;
    dw::ComponentRef<dw::FollowCamera> camera;
    dw::ObjectRef duck;
    dw::ComponentRef<dw::AudioSource> footstepSnd1, footstepSnd2, footstepSnd3;
    dw::ComponentRef<dw::AudioSource> jumpSnd, jumpSnd2;
    dw::ComponentRef<dw::AudioSource> landSnd;

    bool lookingR = true;
    bool lookingL = false;
    std::int32_t state = 1;
    bool usingKeyboard = true;
    dw::ComponentRef<JoystickBehaviour> joystickBehaviour;
    dw::ComponentRef<JumpButton> jumpButton;

    static constexpr int State = dw::Animator::stringToHash("state");

    void Start() override;
    void Update() override;

    void ProcessKeyboardInput();
    void ProcessMobileInput();
    /// Runs at `mspeed` × `direction`, the rightward speed capped at 500.
    void SetVelocity2(float direction, std::int32_t mspeed);
    void RunLeft();
    void RunRight();
    void StartDucking();
    void StopDucking();
    /// Sets off upwards at 600; callers follow it with Accelerate.
    void Jump();
    void Accelerate();
    void Land();
    void PlayJumpSound();
    void FootstepSound();
    void LandSound();

    static void reflect(dw::TypeBuilder<PlayerMovementNew>& t);

private:
    bool IsStanding();
    bool IsGrounded();
    void StopJumping();
    bool joystickUp() const;
    bool joystickDown() const;
    bool joystickLeft() const;
    bool joystickRight() const;
    void UpdateAnimation();
    std::int32_t byFacing(std::int32_t left, std::int32_t right) const {
        return lookingL ? left : right;
    }
    void setLeftThenRight(std::int32_t left, std::int32_t right);
    void setAnimState(std::int32_t value);
    void follow(dw::Object* target);
    void freeBodyUnlessHeld(bool held);
    float offsetX() const;
    float offsetY() const;
    bool buttonPressed() const;

    dw::Rigidbody2D* _rb = nullptr;
    dw::BoxCollider2D* _coll = nullptr;
    dw::Animator* _anim = nullptr;
    bool _idle = true;
    bool _running = false;
    bool _jumping = false;
    bool _freeFall = false;
    bool _canJump = true;
    bool _ducking = false;
    std::optional<float> _lastGroundedTime;
    std::optional<float> _jumpButtonPressedTime;
    std::int32_t _idleR = 1, _idleL = 2;
    std::int32_t _absprungR = 3, _absprungL = 4;
    std::int32_t _jumpR = 5, _jumpL = 6;
    std::int32_t _landingR = 7, _landingL = 8;
    std::int32_t _runR = 9, _runL = 10;
    std::int32_t _jumpVelocity = 0;
    std::int32_t _whichJumpSnd = 0;
    std::int32_t _whichStep = 0;
    dw::ComponentRef<ManageData> _manageData;
    dw::ComponentRef<MobileControls> _mobileControls;
};

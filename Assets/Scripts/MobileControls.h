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
class PlayerMovement;

/// The heroine's touch control, beside `PlayerMovement` on her object: runs her from the
/// joystick's offset, ducks when it is pulled down, lifts her while the jump button is held, and
/// picks her animation value in touch mode (also into `PlayerMovement.state`). Any touch switches
/// `PlayerMovement` to touch mode for good.
class MobileControls : public dw::Component {
public:
    /// Speed factor per pixel of joystick offset; the start step sets 8.
    float movespeed = 0.0f;
    dw::LayerMask jumpableGround;
    float jumpforce = 0.0f;
    dw::ComponentRef<dw::FollowCamera> camera;
    dw::ObjectRef duck;
    /// Facing in touch mode; both false until the joystick first turns her.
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
    /// Called by the landing animation.
    void UndoLandingStuff();

    static void reflect(dw::TypeBuilder<MobileControls>& t);

private:
    bool IsStanding();
    bool IsGrounded();
    void Land();
    void Accelerate();
    void UpdateAnimation();
    std::int32_t byFacing(std::int32_t left, std::int32_t right) const {
        return lookingLmb ? left : right;
    }
    void setAnimState(std::int32_t value);
    void follow(dw::Object* target);
    /// The joystick and the button, read as at rest when the scene gives none (no touch
    /// controls on screen).
    float offsetX() const;
    float offsetY() const;
    bool buttonPressed() const;

    dw::Rigidbody2D* _rb = nullptr;
    dw::BoxCollider2D* _coll = nullptr;
    dw::Animator* _anim = nullptr;
    dw::ComponentRef<PlayerMovement> _playerMovement;
    float _jumpVelocity = 0.0f;
    bool _idle = true;
    bool _running = false;
    bool _jumping = false;
    bool _freeFall = false;
    bool _canJump = true;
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
    /// Game time the land timer started at; -5 is off.
    float _landTimer = 0.0f;
};

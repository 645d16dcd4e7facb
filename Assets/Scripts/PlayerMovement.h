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
class MobileControls;

/// The heroine's keyboard control: runs on the axis "Horizontal", jumps with a hold-to-rise jump,
/// ducks, and picks her animation value ("state"). The first touch hands the body to
/// `MobileControls` for good; from then on this only mirrors the facing into the game state.
class PlayerMovement : public dw::Component {
public:
    dw::LayerMask jumpableGround;
    /// Horizontal speed at full axis deflection, world units per second.
    float movespeed = 0.0f;
    float jumpforce = 0.0f;
    float jumpButtonGracePeriod = 0.0f;
    dw::ComponentRef<dw::FollowCamera> camera;
    /// What the camera follows while she ducks (a child placed lower, to look down).
    dw::ObjectRef duck;
    dw::ComponentRef<dw::AudioSource> footstepSnd1, footstepSnd2, footstepSnd3;
    dw::ComponentRef<dw::AudioSource> jumpSnd, jumpSnd2;
    dw::ComponentRef<dw::AudioSource> landSnd;

    bool lookingR = true;
    bool lookingL = false;
    /// The animation value chosen last (see the table in docs/player.md).
    std::int32_t state = 1;
    /// Keyboard mode; a touch clears it for the rest of the object's life.
    bool usingKeyboard = true;

    static constexpr int State = dw::Animator::stringToHash("state");

    void Start() override;
    void Update() override;

    void Jump();
    void PlayJumpSound();
    /// Called by the run animation when a foot touches the ground.
    void FootstepSound();
    /// Called by the landing animation.
    void LandSound();

    static void reflect(dw::TypeBuilder<PlayerMovement>& t);

private:
    bool IsStanding();
    bool IsGrounded();
    void Land();
    void Accelerate();
    void UpdateAnimation();
    std::int32_t byFacing(std::int32_t left, std::int32_t right) const {
        return lookingL ? left : right;
    }
    /// Left, then right: with neither flag set the previous value stays.
    void setLeftThenRight(std::int32_t left, std::int32_t right);
    void setAnimState(std::int32_t value);

    dw::Rigidbody2D* _rb = nullptr;
    dw::BoxCollider2D* _coll = nullptr;
    dw::Animator* _anim = nullptr;
    float _directionX = 0.0f;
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
    /// Upward speed the next Accelerate applies; starts at 0, so a key held from the first frame
    /// without a fresh press lifts from nothing.
    std::int32_t _jumpVelocity = 0;
    std::int32_t _whichJumpSnd = 0;
    std::int32_t _whichStep = 0;
    dw::ComponentRef<ManageData> _manageData;
    dw::ComponentRef<MobileControls> _mobileControls;
};

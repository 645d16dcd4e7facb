/*
 * Drives the heroine from the on-screen joystick and jump button. Each Update first settles
 * landing and the body's constraints, then turns the joystick offset into velocity, picks ducking,
 * running, idling or falling, handles the jump and sends a pose to the animator and
 * PlayerMovement. A showing dialogue or keyboard play ends the step early, so what stands below
 * those returns is skipped. The flags for ducking, jumping, running, idling and falling carry over
 * between frames, and the ground checks decide when the airborne ones clear.
 */
#include "MobileControls.h"

#include "ControlInput.h"
#include "Data/Score.h"
#include "GroundChecks.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "ManageData.h"
#include "PlayerMovement.h"

#include "engine/camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

using DefaultNamespace::Score;
using namespace ControlInput;

namespace {

/// Joystick offset, pixels, at or below which she ducks.
constexpr float kDuckOffset = -78.0f;
/// Speed factor per pixel of offset, and the cap on the rightward speed it gives.
constexpr float kRunFactor = 8.0f;
// A pull of 62.5 pixels already gives this speed (62.5 x 8); the joystick reaches 80.
constexpr float kMaxRightSpeed = 500.0f;

} // namespace

void MobileControls::reflect(dw::TypeBuilder<MobileControls>& t) {
    t.field("movespeed", &MobileControls::movespeed)
        .field("jumpableGround", &MobileControls::jumpableGround)
        .field("jumpforce", &MobileControls::jumpforce)
        .field("camera", &MobileControls::camera)
        .field("duck", &MobileControls::duck)
        .field("lookingLmb", &MobileControls::lookingLmb)
        .field("lookingRmb", &MobileControls::lookingRmb)
        .field("joystickBehaviour", &MobileControls::joystickBehaviour)
        .field("jumpButton", &MobileControls::jumpButton)
        .field("jumpButtonGracePeriod", &MobileControls::jumpButtonGracePeriod)
        .field("_manageData", &MobileControls::_manageData)
        .op("Jump", &MobileControls::Jump)
        .op("UndoLandingStuff", &MobileControls::UndoLandingStuff);
}

// The object must carry a Rigidbody2D, a BoxCollider2D and a PlayerMovement, which Update uses
// directly; only the Animator may be missing.
void MobileControls::Start() {
    jumpButtonGracePeriod = 0.0f;
    _rb = getComponent<dw::Rigidbody2D>();
    _coll = getComponent<dw::BoxCollider2D>();
    _anim = getComponent<dw::Animator>();
    _playerMovement = getComponent<PlayerMovement>();
    movespeed = kRunFactor;
}

void MobileControls::Update() {
    Score::LookingL = lookingLmb;
    Score::LookingR = lookingRmb;

    // The timer only ever runs from 0 until the first frame she is not jumping.
    if (_landTimer != -5.0f) {
        if (gameTime() - static_cast<double>(_landTimer) > 0.1 && _anim != nullptr) {
            _anim->setBool(LandNow, true);
        }
        if (!_jumping) {
            // The value -5 marks the timer as stopped, so this block does not run again.
            _landTimer = -5.0f;
        }
    }
    if (IsGrounded()) {
        _lastGroundedTime = static_cast<float>(gameTime());
        Land();
    }
    if (_idle) {
        movespeed = 0.0f;
    }

    const dw::Input& in = dw::input();
    for (int i = 0; i < in.touchCount(); ++i) {
        if (_playerMovement->usingKeyboard) {
            _playerMovement->usingKeyboard = false;
            _rb->constraints = kFreeBody;
        }
    }
    if (in.touchCount() > 0) {
        _rb->constraints = kFreeBody;
    } else {
        // The second assignment replaces the first: the body stays free, only rotation held.
        _rb->constraints = dw::kFreezePositionX;
        _rb->constraints = dw::kFreezeRotation;
        movespeed = 0.0f;
    }

    // Returns before the velocity is set, so the joystick and the jump button do nothing while a
    // dialogue shows.
    if (dialogShowing()) {
        setAnimState(1);
        return;
    }

    const float dx = offsetX();
    if (dx != 0.0f) {
        // While she ducks, movespeed is 0 and so is the sideways speed. Otherwise an offset of 30
        // gives 240, and a full 80 gives 640, cut to 500.
        float factor = movespeed;
        if (!_ducking) {
            movespeed = kRunFactor;
            _running = true;
            factor = kRunFactor;
        }
        // Only the rightward speed is capped, so full deflection runs left faster (-640).
        _rb->setVelocity({std::min(dx * factor, kMaxRightSpeed), _rb->velocity().y});
        lookingLmb = dx < 0.0f;
        lookingRmb = !lookingLmb;
    }
    if (_playerMovement->usingKeyboard) {
        return;
    }

    // The return below also keeps her from jumping while ducked. The knob goes down 80 pixels at
    // most, so only the last 2 pixels of the pull duck her.
    if (offsetY() <= kDuckOffset) {
        _ducking = true;
        movespeed = 0.0f;
        follow(duck.get());
        setAnimState(lookingLmb ? -2 : -1);
        return;
    }
    follow(&object());
    _ducking = false;
    movespeed = kRunFactor;

    const float x = offsetX();
    if (x < 0.0f) {
        _idle = false;
        _running = true;
        lookingLmb = true;
        lookingRmb = false;
        Score::IsMoving = true;
    }
    if (x > 0.0f) {
        _idle = false;
        _running = true;
        lookingLmb = false;
        lookingRmb = true;
        Score::IsMoving = true;
    }

    const bool standing = IsStanding();
    if (x == 0.0f && standing && IsGrounded()) {
        _idle = true;
        _running = false;
    } else if (!standing || !IsGrounded()) {
        // Free fall is set if either check misses, but the Land call below clears it again when
        // the other one hits; it lasts only when both miss.
        _idle = false;
        _running = false;
        _freeFall = true;
    }

    if (IsStanding() || IsGrounded()) {
        if (IsGrounded()) {
            _lastGroundedTime = static_cast<float>(gameTime());
        }
        Land();
    }
    if (buttonPressed() && _canJump) {
        Accelerate();
    }
    if (!buttonPressed()) {
        // Letting go re-arms the jump and puts the rise back to its first speed.
        _canJump = true;
        _jumpVelocity = 600.0f;
    }
    Land();
    UpdateAnimation();
}

bool MobileControls::IsStanding() {
    return GroundChecks::boxBelow(*_coll, 1.0f, jumpableGround);
}

bool MobileControls::IsGrounded() {
    return GroundChecks::rayBelow(*_rb);
}

// Clears the airborne flags as soon as either ground check hits. When Update gets as far as
// UpdateAnimation, that call replaces the animator state set here.
void MobileControls::Land() {
    if (!_jumping && !_freeFall) {
        return;
    }
    _playerMovement->state = byFacing(_jumpL, _jumpR);
    if (IsStanding() || IsGrounded()) {
        _playerMovement->state = byFacing(_landingL, _landingR);
        _jumping = false;
        _freeFall = false;
    }
    setAnimState(byFacing(_landingL, _landingR));
}

// Makes no ground check itself: Accelerate gives lift only within its time window.
void MobileControls::Jump() {
    if (lookingLmb) {
        _playerMovement->state = _absprungL;
    }
    if (lookingRmb) {
        _playerMovement->state = _absprungR;
    }
    _jumpVelocity = 600.0f;
    _jumping = true;
    _idle = false;
    _running = false;
    _playerMovement->PlayJumpSound();
    Accelerate();
}

void MobileControls::Accelerate() {
    const double t = gameTime();
    // The ray check renews _lastGroundedTime while ground is within 100.1 units below her, so the
    // 0.3 s start once she is above that. With the button held, the speed goes 600, 650 and on by
    // 50 a call, reaching 900 on the seventh.
    if (_lastGroundedTime && static_cast<double>(*_lastGroundedTime) + 0.3 > t) {
        _rb->setVelocity({_rb->velocity().x, _jumpVelocity});
        _jumpVelocity = std::min(_jumpVelocity + 50.0f, 900.0f);
        return;
    }
    const double t2 = gameTime();
    // Last grounded at 10 s, she gets lift until 10.3 s; once a call comes after 11 s, the button
    // does nothing until it is released.
    if (_lastGroundedTime && t2 > static_cast<double>(*_lastGroundedTime) + 1.0) {
        _canJump = false;
    }
}

// Ducking goes before jumping, jumping before running, and running before idling. With none of
// them set, _state keeps its last value.
void MobileControls::UpdateAnimation() {
    if (_ducking) {
        setAnimState(lookingLmb ? -2 : -1);
        return;
    }
    if (_jumping) {
        _state = byFacing(_jumpL, _jumpR);
        _idle = false;
        _running = false;
    } else if (_running) {
        if (lookingLmb) {
            _state = _runL;
        }
        if (lookingRmb) {
            _state = _runR;
        }
        _jumping = false;
        _idle = false;
    } else if (_idle) {
        Score::IsMoving = false;
        _state = byFacing(_idleL, _idleR);
        _running = false;
        _jumping = false;
    }
    // Comes last so that the jump pose wins over running or idling while she falls.
    if (_freeFall) {
        if (lookingLmb) {
            _state = _jumpL;
        }
        if (lookingRmb) {
            _state = _jumpR;
        }
    }
    _playerMovement->state = _state;
    setAnimState(_state);
}

void MobileControls::UndoLandingStuff() {
    // Were the timer left running, Update would set LandNow again.
    _landTimer = -5.0f;
    if (_anim != nullptr) {
        _anim->setBool(LandNow, false);
    }
}

void MobileControls::setAnimState(std::int32_t value) {
    if (_anim != nullptr) {
        _anim->setInteger(State, value);
    }
}

float MobileControls::offsetX() const {
    // Without a joystick the offset reads as 0, the same as a knob at rest.
    return joystickBehaviour ? joystickBehaviour->joystickPositionDeltaX : 0.0f;
}

float MobileControls::offsetY() const {
    return joystickBehaviour ? joystickBehaviour->joystickPositionDeltaY : 0.0f;
}

bool MobileControls::buttonPressed() const {
    return jumpButton && jumpButton->buttonPressed;
}

void MobileControls::follow(dw::Object* target) {
    if (camera) {
        camera->setFollow(target);
    }
}

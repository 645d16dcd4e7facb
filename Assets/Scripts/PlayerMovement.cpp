/*
 * Turns keyboard input into velocity, facing and an animation number. Update reads the ground
 * checks first, then the jump, duck and run keys, and finally lets Land and UpdateAnimation choose
 * what the animator shows. The flags _idle, _running, _jumping and _freeFall carry the result from
 * the input steps to the animation step, so that order matters. Jump starts a rise and Accelerate
 * continues it while ground contact is recent. In touch mode only the facing is passed on to
 * Score.
 */
#include "PlayerMovement.h"

#include "ControlInput.h"
#include "Data/Score.h"
#include "GroundChecks.h"
#include "ManageData.h"
#include "MobileControls.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

using DefaultNamespace::Score;
using namespace ControlInput;

void PlayerMovement::reflect(dw::TypeBuilder<PlayerMovement>& t) {
    t.field("jumpableGround", &PlayerMovement::jumpableGround)
        .field("movespeed", &PlayerMovement::movespeed)
        .field("jumpforce", &PlayerMovement::jumpforce)
        .field("jumpButtonGracePeriod", &PlayerMovement::jumpButtonGracePeriod)
        .field("camera", &PlayerMovement::camera)
        .field("duck", &PlayerMovement::duck)
        .field("footstepSnd1", &PlayerMovement::footstepSnd1)
        .field("footstepSnd2", &PlayerMovement::footstepSnd2)
        .field("footstepSnd3", &PlayerMovement::footstepSnd3)
        .field("jumpSnd", &PlayerMovement::jumpSnd)
        .field("jumpSnd2", &PlayerMovement::jumpSnd2)
        .field("landSnd", &PlayerMovement::landSnd)
        .field("lookingR", &PlayerMovement::lookingR)
        .field("lookingL", &PlayerMovement::lookingL)
        .field("state", &PlayerMovement::state)
        .field("usingKeyboard", &PlayerMovement::usingKeyboard)
        .field("_manageData", &PlayerMovement::_manageData)
        .op("Jump", &PlayerMovement::Jump)
        .op("PlayJumpSound", &PlayerMovement::PlayJumpSound)
        .op("FootstepSound", &PlayerMovement::FootstepSound)
        .op("LandSound", &PlayerMovement::LandSound);
}

// Replaces any grace period and state set earlier. Update dereferences _rb and _coll unchecked, so
// the object needs both; the animator and MobileControls may be absent.
void PlayerMovement::Start() {
    jumpButtonGracePeriod = 0.0f;
    _rb = getComponent<dw::Rigidbody2D>();
    _coll = getComponent<dw::BoxCollider2D>();
    _anim = getComponent<dw::Animator>();
    _mobileControls = getComponent<MobileControls>();
    state = 1;
}

void PlayerMovement::Update() {
    // The return comes before any velocity write, so a dialog stops input but not the motion the
    // body already has.
    if (dialogShowing()) {
        setAnimState(1);
        return;
    }
    if (!usingKeyboard && _mobileControls) {
        lookingL = _mobileControls->lookingLmb;
        lookingR = _mobileControls->lookingRmb;
    }
    Score::LookingL = lookingL;
    Score::LookingR = lookingR;
    if (!usingKeyboard) {
        return;
    }

    // Only the ray stamps the time, while either check may end a jump: with just the box over
    // ground she lands, but the 0.3 s lift window in Accelerate is not renewed.
    if (IsStanding() || IsGrounded()) {
        if (IsGrounded()) {
            _lastGroundedTime = static_cast<float>(gameTime());
        }
        Land();
    }
    if (!_jumping && _canJump && keyDown("w", "up")) {
        Jump();
    }
    // On the frame of a jump start this lifts a second time, a step faster.
    if (_canJump && keyHeld("w", "up")) {
        Accelerate();
    }
    if (keyDown("s", "down")) {
        _ducking = true;
        if (camera) {
            camera->setFollow(duck.get());
        }
        setAnimState(lookingL ? -2 : -1);
    }
    if (keyUp("s", "down")) {
        if (camera) {
            camera->setFollow(&object());
        }
        _ducking = false;
    }

    // Ducking keeps the run speed; with the axis at rest friction decides.
    _directionX = dw::input().getAxisRaw("Horizontal");
    if (_directionX != 0.0f) {
        _rb->setVelocity({_directionX * movespeed, _rb->velocity().y});
    }

    // Facing changes only on the frame of a press: with left held, pressing and releasing right
    // leaves her facing right.
    if (keyDown("left", "a")) {
        _idle = false;
        _running = true;
        lookingR = false;
        lookingL = true;
        Score::IsMoving = true;
    } else if (keyDown("right", "d")) {
        _idle = false;
        _running = true;
        lookingR = true;
        lookingL = false;
        Score::IsMoving = true;
    } else if (IsStanding() && IsGrounded()) {
        _idle = true;
        _running = false;
    } else {
        _idle = false;
        _running = false;
        // Also reached when just one check misses. If the other still finds ground, the Land call
        // below clears the flag in the same frame.
        _freeFall = true;
    }

    if (keyUp("w", "up")) {
        _jumpVelocity = 600;
        _canJump = true;
    }
    // Must follow the block above, which clears _running on frames where a direction is held but
    // not newly pressed.
    if (_directionX != 0.0f) {
        _idle = false;
        _running = true;
    }
    Land();
    UpdateAnimation();
}

bool PlayerMovement::IsStanding() {
    return GroundChecks::boxBelow(*_coll, 0.1f, jumpableGround);
}

bool PlayerMovement::IsGrounded() {
    return GroundChecks::rayBelow(*_rb);
}

void PlayerMovement::Land() {
    if (!_jumping && !_freeFall) {
        return;
    }
    state = byFacing(_jumpL, _jumpR);
    if (IsStanding() || IsGrounded()) {
        state = byFacing(_landingL, _landingR);
        _freeFall = false;
        _jumping = false;
    }
    if (usingKeyboard) {
        setAnimState(byFacing(_landingL, _landingR));
    }
}

void PlayerMovement::Jump() {
    setLeftThenRight(_absprungL, _absprungR);
    _jumpVelocity = 600;
    _jumping = true;
    _idle = false;
    _running = false;
    PlayJumpSound();
    Accelerate();
}

// Writes the climb speed only within 0.3 s of the last ray contact, then raises it by 50 up to
// 900: a fresh press yields 600, 650, 700 and so on. From 0.3 to 1.0 s it leaves the velocity
// alone; past 1.0 s it clears _canJump, which releasing the key sets again. With no contact
// recorded yet, neither branch runs.
void PlayerMovement::Accelerate() {
    const double t = gameTime();
    if (_lastGroundedTime && static_cast<double>(*_lastGroundedTime) + 0.3 > t) {
        _rb->setVelocity({_rb->velocity().x, static_cast<float>(_jumpVelocity)});
        _jumpVelocity = std::min(_jumpVelocity + 50, 900);
        return;
    }
    const double t2 = gameTime();
    if (_lastGroundedTime && t2 > static_cast<double>(*_lastGroundedTime) + 1.0) {
        _canJump = false;
    }
}

void PlayerMovement::UpdateAnimation() {
    if (_ducking) {
        return;
    }
    if (_jumping) {
        state = byFacing(_jumpL, _jumpR);
        _idle = false;
        _running = false;
    } else if (_running) {
        setLeftThenRight(_runL, _runR);
        _jumping = false;
        _idle = false;
    } else if (_idle) {
        Score::IsMoving = false;
        state = byFacing(_idleL, _idleR);
        _running = false;
        _jumping = false;
    }
    // Tested last so that it overrides a run: moving right in the air turns 9 into 5.
    if (_freeFall) {
        setLeftThenRight(_jumpL, _jumpR);
    }
    setAnimState(state);
}

// With both flags set right wins, whereas byFacing picks left: for 10 and 9 this stores 9 and
// byFacing returns 10.
void PlayerMovement::setLeftThenRight(std::int32_t left, std::int32_t right) {
    if (lookingL) {
        state = left;
    }
    if (lookingR) {
        state = right;
    }
}

void PlayerMovement::setAnimState(std::int32_t value) {
    if (_anim != nullptr) {
        _anim->setInteger(State, value);
    }
}

void PlayerMovement::PlayJumpSound() {
    _whichJumpSnd = dw::engine().random().range(1, 2);
    play(_whichJumpSnd == 1 ? jumpSnd : jumpSnd2);
    _whichJumpSnd = 0;
}

void PlayerMovement::FootstepSound() {
    _whichStep = dw::engine().random().range(1, 3);
    play(_whichStep == 1 ? footstepSnd1 : _whichStep == 2 ? footstepSnd2 : footstepSnd3);
    _whichStep = 0;
}

void PlayerMovement::LandSound() {
    play(landSnd);
}

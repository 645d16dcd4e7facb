/*
 * Drives the body from keyboard or touch and picks the animation number. Update settles ground
 * contact first, presets idle or falling, lets ProcessKeyboardInput and then ProcessMobileInput
 * override that, and ends with Land and UpdateAnimation. The first touch clears usingKeyboard,
 * after which the keyboard step returns at once. Both steps share the jump state:
 * _lastGroundedTime limits the lift, _jumpVelocity holds the next climb speed and _canJump gates a
 * new start.
 */
#include "PlayerMovementNew.h"

#include "ControlInput.h"
#include "Data/Score.h"
#include "GroundChecks.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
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

namespace {

/// Joystick offset, pixels, at or below which the touch step ducks (on the ground).
constexpr float kDuckOffset = -50.0f;
// An offset of 20 pixels gives 160 units per second; beyond 62.5 pixels to the right the 500 cap
// in SetVelocity2 takes over.
constexpr std::int32_t kTouchFactor = 8;

} // namespace

void PlayerMovementNew::reflect(dw::TypeBuilder<PlayerMovementNew>& t) {
    t.field("jumpableGround", &PlayerMovementNew::jumpableGround)
        .field("movespeed", &PlayerMovementNew::movespeed)
        .field("jumpforce", &PlayerMovementNew::jumpforce)
        .field("jumpButtonGracePeriod", &PlayerMovementNew::jumpButtonGracePeriod)
        .field("camera", &PlayerMovementNew::camera)
        .field("duck", &PlayerMovementNew::duck)
        .field("footstepSnd1", &PlayerMovementNew::footstepSnd1)
        .field("footstepSnd2", &PlayerMovementNew::footstepSnd2)
        .field("footstepSnd3", &PlayerMovementNew::footstepSnd3)
        .field("jumpSnd", &PlayerMovementNew::jumpSnd)
        .field("jumpSnd2", &PlayerMovementNew::jumpSnd2)
        .field("landSnd", &PlayerMovementNew::landSnd)
        .field("lookingR", &PlayerMovementNew::lookingR)
        .field("lookingL", &PlayerMovementNew::lookingL)
        .field("state", &PlayerMovementNew::state)
        .field("usingKeyboard", &PlayerMovementNew::usingKeyboard)
        .field("joystickBehaviour", &PlayerMovementNew::joystickBehaviour)
        .field("jumpButton", &PlayerMovementNew::jumpButton)
        .field("_manageData", &PlayerMovementNew::_manageData)
        .op("ProcessKeyboardInput", &PlayerMovementNew::ProcessKeyboardInput)
        .op("ProcessMobileInput", &PlayerMovementNew::ProcessMobileInput)
        .op("RunLeft", &PlayerMovementNew::RunLeft)
        .op("RunRight", &PlayerMovementNew::RunRight)
        .op("StartDucking", &PlayerMovementNew::StartDucking)
        .op("StopDucking", &PlayerMovementNew::StopDucking)
        .op("Jump", &PlayerMovementNew::Jump)
        .op("Accelerate", &PlayerMovementNew::Accelerate)
        .op("Land", &PlayerMovementNew::Land)
        .op("PlayJumpSound", &PlayerMovementNew::PlayJumpSound)
        .op("FootstepSound", &PlayerMovementNew::FootstepSound)
        .op("LandSound", &PlayerMovementNew::LandSound);
}

void PlayerMovementNew::Start() {
    jumpButtonGracePeriod = 0.0f;
    _rb = getComponent<dw::Rigidbody2D>();
    _coll = getComponent<dw::BoxCollider2D>();
    _anim = getComponent<dw::Animator>();
    _mobileControls = getComponent<MobileControls>();
    state = 1;
}

void PlayerMovementNew::Update() {
    if (dialogShowing()) {
        setAnimState(1);
        return;
    }
    // Landing before the input steps clears _jumping, so a key still held can start the next jump
    // in this same frame.
    if (IsStanding() || IsGrounded()) {
        if (IsGrounded()) {
            _lastGroundedTime = static_cast<float>(gameTime());
        }
        Land();
    }
    // One check is enough for idle here. _running is dropped on every pass and has to be set again
    // by SetVelocity2, RunLeft or RunRight.
    if (IsStanding() || IsGrounded()) {
        _idle = true;
        _running = false;
    } else {
        // Out of the ground checks' reach the jump may be asked again.
        _idle = false;
        _running = false;
        _freeFall = true;
        _canJump = true;
    }
    ProcessKeyboardInput();
    ProcessMobileInput();
    Land();
    UpdateAnimation();
}

void PlayerMovementNew::ProcessKeyboardInput() {
    if (!usingKeyboard) {
        return;
    }
    // Held, not just pressed: within the ground checks' reach this restarts the jump each frame.
    if (keyHeld("w", "up")) {
        // Jump leaves _jumpVelocity at 600; Accelerate writes that 600 and stores 650. Near the
        // ground Land clears _jumping, so the next frame starts at 600 again. Once _jumping stays
        // set, Jump returns early and the held key climbs through 650 and 700 towards 900 while
        // the 0.3 s window lasts.
        Jump();
        Accelerate();
    }
    if (keyDown("s", "down")) {
        StartDucking();
    }
    if (keyUp("s", "down")) {
        StopDucking();
    }
    if (keyUp("w", "up")) {
        StopJumping();
    }
    const float axis = dw::input().getAxisRaw("Horizontal");
    if (axis != 0.0f) {
        SetVelocity2(axis, movespeed);
    }
    const dw::Input& in = dw::input();
    freeBodyUnlessHeld(in.getKey("left") || in.getKey("a") || in.getKey("right") || in.getKey("d"));
    if (keyDown("left", "a")) {
        RunLeft();
    } else if (keyDown("right", "d")) {
        RunRight();
    }
}

void PlayerMovementNew::ProcessMobileInput() {
    const dw::Input& in = dw::input();
    // The first touch switches modes, and nothing in this class switches back. The keyboard step
    // has already run in that frame, so both act once.
    for (int i = 0; i < in.touchCount(); ++i) {
        if (usingKeyboard) {
            usingKeyboard = false;
            _rb->constraints = kFreeBody;
        }
    }
    if (usingKeyboard) {
        return;
    }
    freeBodyUnlessHeld(in.touchCount() > 0);
    // Overwrites the configured speed on each touch frame. While ducking the factor is 0, so a
    // sideways joystick offset writes a horizontal speed of 0 and stops her.
    movespeed = _ducking ? 0 : kTouchFactor;
    if (offsetX() != 0.0f) {
        SetVelocity2(offsetX(), movespeed);
    }
    // Comes after the velocity write, so the frame that starts the duck keeps its sideways speed;
    // the factor 0 takes effect on the next one.
    if (joystickDown() && IsGrounded()) {
        movespeed = 0;
        StartDucking();
    }
    // Holds at rest as well, since offset 0 is above -50, so without a duck the camera is aimed
    // back at her on every touch frame.
    if (joystickUp()) {
        StopDucking();
        movespeed = kTouchFactor;
    }
    if (joystickLeft()) {
        RunLeft();
    } else if (joystickRight()) {
        RunRight();
    }
    // Accelerate alone does the lifting here. The released branch holds _jumpVelocity at 600, so a
    // press starts from there; _jumping is not set, and in the air _freeFall selects the jump
    // animation.
    if (buttonPressed()) {
        Accelerate();
    }
    if (!buttonPressed()) {
        StopJumping();
    }
}

void PlayerMovementNew::freeBodyUnlessHeld(bool held) {
    if (held) {
        _rb->constraints = kFreeBody;
    } else {
        // The second assignment replaces the first: x is never left frozen.
        _rb->constraints = dw::kFreezePositionX;
        _rb->constraints = dw::kFreezeRotation;
    }
}

// The cap bounds the rightward side only: factor 8 with offset 100 gives 500, with -100 gives
// -800. Vertical speed is kept so that steering does not cut a jump short.
void PlayerMovementNew::SetVelocity2(float direction, std::int32_t mspeed) {
    _rb->setVelocity({std::min(static_cast<float>(mspeed) * direction, 500.0f), _rb->velocity().y});
    _idle = false;
    _running = true;
}

void PlayerMovementNew::RunLeft() {
    _idle = false;
    _running = true;
    lookingR = false;
    lookingL = true;
    Score::IsMoving = true;
}

void PlayerMovementNew::RunRight() {
    _idle = false;
    _running = true;
    lookingR = true;
    lookingL = false;
    Score::IsMoving = true;
}

void PlayerMovementNew::StartDucking() {
    _ducking = true;
    follow(duck.get());
    setAnimState(lookingL ? -2 : -1);
}

void PlayerMovementNew::StopDucking() {
    follow(&object());
    _ducking = false;
}

void PlayerMovementNew::StopJumping() {
    _jumpVelocity = 600;
    _canJump = true;
}

// Unlike Accelerate this lifts without asking how long ago ground was seen; _jumping and _canJump
// are its only gates.
void PlayerMovementNew::Jump() {
    if (_jumping || !_canJump) {
        return;
    }
    setLeftThenRight(_absprungL, _absprungR);
    _jumpVelocity = 600;
    _rb->setVelocity({_rb->velocity().x, 600.0f});
    _jumping = true;
    _idle = false;
    _running = false;
    PlayJumpSound();
}

// Lifts only within 0.3 s of ground contact and clears _canJump after 1.0 s; between the two the
// velocity is left to physics. In the air Update sets _canJump again on its next pass, and
// StopJumping does so on release.
void PlayerMovementNew::Accelerate() {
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

void PlayerMovementNew::Land() {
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

void PlayerMovementNew::UpdateAnimation() {
    if (_ducking) {
        // Rewritten on each pass because Land may have just put a landing value into the animator,
        // and so that the pose follows a turn.
        setAnimState(lookingL ? -2 : -1);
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
    if (_freeFall) {
        setLeftThenRight(_jumpL, _jumpR);
    }
    setAnimState(state);
}

bool PlayerMovementNew::IsStanding() {
    return GroundChecks::boxBelow(*_coll, 0.1f, jumpableGround);
}

bool PlayerMovementNew::IsGrounded() {
    return GroundChecks::rayBelow(*_rb);
}

bool PlayerMovementNew::joystickUp() const {
    return offsetY() > kDuckOffset;
}
// Exact complement of joystickUp: -50 counts as down and -49 as up, with no neutral zone between
// them.
bool PlayerMovementNew::joystickDown() const {
    return offsetY() <= kDuckOffset;
}
bool PlayerMovementNew::joystickLeft() const {
    return offsetX() < 0.0f;
}
bool PlayerMovementNew::joystickRight() const {
    return offsetX() > 0.0f;
}

// A missing joystick reads as centred: no run, no duck, and joystickUp true.
float PlayerMovementNew::offsetX() const {
    return joystickBehaviour ? joystickBehaviour->joystickPositionDeltaX : 0.0f;
}
float PlayerMovementNew::offsetY() const {
    return joystickBehaviour ? joystickBehaviour->joystickPositionDeltaY : 0.0f;
}
bool PlayerMovementNew::buttonPressed() const {
    return jumpButton && jumpButton->buttonPressed;
}

void PlayerMovementNew::setLeftThenRight(std::int32_t left, std::int32_t right) {
    if (lookingL) {
        state = left;
    }
    if (lookingR) {
        state = right;
    }
}

void PlayerMovementNew::setAnimState(std::int32_t value) {
    if (_anim != nullptr) {
        _anim->setInteger(State, value);
    }
}

void PlayerMovementNew::follow(dw::Object* target) {
    if (camera) {
        camera->setFollow(target);
    }
}

void PlayerMovementNew::PlayJumpSound() {
    _whichJumpSnd = dw::engine().random().range(1, 2);
    play(_whichJumpSnd == 1 ? jumpSnd : jumpSnd2);
    _whichJumpSnd = 0;
}

// 1 and 2 pick their own sounds and any other number the third; the 0 stored afterwards means no
// choice carries over to the next step.
void PlayerMovementNew::FootstepSound() {
    _whichStep = dw::engine().random().range(1, 3);
    play(_whichStep == 1 ? footstepSnd1 : _whichStep == 2 ? footstepSnd2 : footstepSnd3);
    _whichStep = 0;
}

void PlayerMovementNew::LandSound() {
    play(landSnd);
}

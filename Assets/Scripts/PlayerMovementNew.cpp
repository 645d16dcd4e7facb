/*
 * Moves the heroine from keyboard or touch, whichever usingKeyboard names. Each frame Update first
 * sets the flags in _steps from the ground checks, then runs the keyboard step and the touch step,
 * which may override them, and last picks the animation. Both steps first settle who has control
 * and return if it is the other. They share movespeed, which the touch step overwrites and the
 * keyboard step restores.
 */
#include "PlayerMovementNew.h"

#include "ControlInput.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "ManageData.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

using namespace ControlInput;

namespace {

/// Joystick offset, pixels, at or below which the touch step ducks (on the ground).
constexpr float kDuckOffset = -50.0f;
// With this factor a push of 50 pixels to the right gives a speed of 400; one of 100 would give
// 800 and is held to 500.
constexpr std::int32_t kTouchFactor = 8;

} // namespace

void PlayerMovementNew::reflect(dw::TypeBuilder<PlayerMovementNew>& t) {
    reflectFields(t);
    t.field("joystickBehaviour", &PlayerMovementNew::joystickBehaviour)
        .field("jumpButton", &PlayerMovementNew::jumpButton)
        .op("ProcessKeyboardInput", &PlayerMovementNew::ProcessKeyboardInput)
        .op("ProcessMobileInput", &PlayerMovementNew::ProcessMobileInput)
        .op("RunLeft", &PlayerMovementNew::RunLeft)
        .op("RunRight", &PlayerMovementNew::RunRight)
        .op("StartDucking", &PlayerMovementNew::StartDucking)
        .op("StopDucking", &PlayerMovementNew::StopDucking)
        .op("Jump", &PlayerMovementNew::Jump)
        .op("Accelerate", &PlayerMovementNew::Accelerate)
        .op("Land", &PlayerMovementNew::Land);
}

void PlayerMovementNew::Start() {
    HeroineMovement::Start();
    // Must be read before the first touch step writes 0 or 8 over movespeed.
    _keyboardSpeed = movespeed;
}

void PlayerMovementNew::Update() {
    const HeroineSteps::OneWorld oneWorld(_steps);
    if (dialogShowing()) {
        _steps.show(1);
        return;
    }
    HeroineSteps& s = _steps;
    if (s.reachesGround()) {
        Land();
    }
    // Only a starting value for the frame: SetVelocity2 turns idle off and running on again when
    // there is input.
    if (s.isStanding() || s.isGrounded()) {
        s.idle = true;
        s.running = false;
    } else {
        // Out of the ground checks' reach the jump may be asked again.
        s.idle = false;
        s.running = false;
        s.freeFall = true;
        s.canJump = true;
    }
    ProcessKeyboardInput();
    ProcessMobileInput();
    Land();
    UpdateAnimation();
}

void PlayerMovementNew::ProcessKeyboardInput() {
    keysTakeBack(usingKeyboard);
    if (!usingKeyboard) {
        return;
    }
    // Without this, a change to the keys made while ducking on touch would leave movespeed at 0,
    // and she could not run.
    if (_speedIsTouch) {
        // Back from the touch controls: the keys run at the scene's speed again.
        movespeed = _keyboardSpeed;
        _speedIsTouch = false;
    }
    // Held, not just pressed: within the ground checks' reach this restarts the jump each frame.
    if (keyHeld("w", "up")) {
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
    holdOrFree(*_steps.body(), keyHeld("left", "a") || keyHeld("right", "d"));
    if (keyDown("left", "a")) {
        RunLeft();
    } else if (keyDown("right", "d")) {
        RunRight();
    }
}

void PlayerMovementNew::ProcessMobileInput() {
    dw::Rigidbody2D& rb = *_steps.body();
    touchTakesOver(usingKeyboard, rb);
    if (usingKeyboard) {
        return;
    }
    holdOrFree(rb, dw::input().touchCount() > 0);
    // Uses the ducking flag from before this frame's reading. On the frame the joystick rises
    // above the duck offset the speed is still 0, and running starts on the next one.
    movespeed = _steps.ducking ? 0 : kTouchFactor;
    _speedIsTouch = true;
    const TouchReading touch = readTouchControls(joystickBehaviour, jumpButton);
    if (touch.x != 0.0f) {
        SetVelocity2(touch.x, movespeed);
    }
    // In the air with the joystick this low, neither this branch nor the next runs, so ducking
    // keeps its last value.
    if (touch.y <= kDuckOffset && _steps.isGrounded()) {
        movespeed = 0;
        StartDucking();
    }
    if (touch.y > kDuckOffset) {
        StopDucking();
        movespeed = kTouchFactor;
    }
    if (touch.x < 0.0f) {
        RunLeft();
    } else if (touch.x > 0.0f) {
        RunRight();
    }
    if (touch.jumpHeld) {
        Accelerate();
    } else {
        // Repeats each frame the button is up, where the keyboard step does it once, on the key's
        // release.
        StopJumping();
    }
}

void PlayerMovementNew::SetVelocity2(float direction, std::int32_t mspeed) {
    dw::Rigidbody2D& rb = *_steps.body();
    // Keeps the vertical speed, so running does not disturb a jump or a fall.
    rb.setVelocity({std::min(static_cast<float>(mspeed) * direction, 500.0f), rb.velocity().y});
    _steps.idle = false;
    _steps.running = true;
}

void PlayerMovementNew::RunLeft() {
    _steps.run(true, lookingL, lookingR);
}

void PlayerMovementNew::RunRight() {
    _steps.run(false, lookingL, lookingR);
}

void PlayerMovementNew::StartDucking() {
    _steps.ducking = true;
    follow(duck.get());
    showDuck();
}

// Called on every touch frame without a duck, so whatever is added here must bear repeating.
void PlayerMovementNew::StopDucking() {
    follow(&object());
    _steps.ducking = false;
}

void PlayerMovementNew::StopJumping() {
    _steps.jumpVelocity = 600;
    _steps.canJump = true;
}

void PlayerMovementNew::Jump() {
    // The held key calls this each frame, so the test keeps a jump under way from being started
    // again.
    if (_steps.jumping || !_steps.canJump) {
        return;
    }
    _steps.takeOff(lookingL, lookingR, state);
    dw::Rigidbody2D& rb = *_steps.body();
    rb.setVelocity({rb.velocity().x, 600.0f});
    PlayJumpSound();
}

void PlayerMovementNew::Accelerate() {
    _steps.accelerate();
}

void PlayerMovementNew::UpdateAnimation() {
    // Shows the duck pose anew each frame and keeps pickAnimation from replacing it.
    if (_steps.ducking) {
        showDuck();
        return;
    }
    _steps.pickAnimation(lookingL, lookingR, state);
    _steps.show(state);
}

/*
 * Reads the keys once per frame and turns them into body velocity, movement flags and an animation
 * value. The flags live in _steps, which Update fills in order: landing, jump, duck, run, and last
 * the animation picked from them. A showing dialogue or touch control ends the update early.
 */
#include "PlayerMovement.h"

#include "ControlInput.h"
#include "Data/Score.h"
#include "ManageData.h"
#include "MobileControls.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"

using DefaultNamespace::Score;
using namespace ControlInput;

void PlayerMovement::reflect(dw::TypeBuilder<PlayerMovement>& t) {
    reflectFields(t);
    t.op("Jump", &PlayerMovement::Jump);
}

void PlayerMovement::Update() {
    // Named so that it lives until Update returns, early returns included.
    const HeroineSteps::OneWorld oneWorld(_steps);
    if (dialogShowing()) {
        _steps.show(1);
        return;
    }
    // Comes before the tests of usingKeyboard, so a key that takes control back already counts in
    // this frame.
    keysTakeBack(usingKeyboard);
    if (!usingKeyboard && _mobileControls) {
        lookingL = _mobileControls->lookingLmb;
        lookingR = _mobileControls->lookingRmb;
    }
    Score::LookingL = lookingL;
    Score::LookingR = lookingR;
    if (!usingKeyboard) {
        return;
    }

    HeroineSteps& s = _steps;
    if (s.reachesGround()) {
        Land();
    }
    if (!s.jumping && s.canJump && keyDown("w", "up")) {
        Jump();
    }
    // On the frame of a jump start this lifts a second time, a step faster.
    if (s.canJump && keyHeld("w", "up")) {
        s.accelerate();
    }
    if (keyDown("s", "down")) {
        s.ducking = true;
        follow(duck.get());
        showDuck();
    }
    if (keyUp("s", "down")) {
        follow(&object());
        s.ducking = false;
    }

    // Ducking keeps the run speed; with the axis at rest friction decides.
    dw::Rigidbody2D& rb = *s.body();
    _directionX = dw::input().getAxisRaw("Horizontal");
    if (_directionX != 0.0f) {
        rb.setVelocity({_directionX * movespeed, rb.velocity().y});
    }

    // keyDown holds for the press frame alone; while a key stays down, the later branches clear
    // running and the axis test below sets it again.
    if (keyDown("left", "a")) {
        s.run(true, lookingL, lookingR);
    } else if (keyDown("right", "d")) {
        s.run(false, lookingL, lookingR);
    } else if (s.isStanding() && s.isGrounded()) {
        s.idle = true;
        s.running = false;
    } else {
        s.idle = false;
        s.running = false;
        s.freeFall = true;
    }

    if (keyUp("w", "up")) {
        s.jumpVelocity = 600;
        s.canJump = true;
    }
    if (_directionX != 0.0f) {
        s.idle = false;
        s.running = true;
    }
    Land();
    UpdateAnimation();
}

// Makes no check of its own; Update tests jumping and canJump before calling.
void PlayerMovement::Jump() {
    _steps.takeOff(lookingL, lookingR, state);
    PlayJumpSound();
    _steps.accelerate();
}

void PlayerMovement::UpdateAnimation() {
    // showDuck() set the pose at the key press; picking an animation now would replace it.
    if (_steps.ducking) {
        return;
    }
    _steps.pickAnimation(lookingL, lookingR, state);
    _steps.show(state);
}

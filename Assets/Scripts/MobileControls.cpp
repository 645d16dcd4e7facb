/*
 * Turns the joystick offset and the jump button into the heroine's velocity, facing and animation
 * value. Update handles landing first, then the change between keys and touch, then running, and
 * in touch mode also ducking, idling and jumping, with the animation last. A showing dialogue ends
 * the frame before the controls are read. The step flags live in _steps, while PlayerMovement
 * holds the keyboard flag and receives the animation value picked here.
 */
#include "MobileControls.h"

#include "ControlInput.h"
#include "Data/Score.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "ManageData.h"
#include "PlayerMovement.h"

#include "engine/camera/FollowCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

using DefaultNamespace::Score;
using namespace ControlInput;

namespace {

/// Joystick offset, pixels, at or below which she ducks.
constexpr float kDuckOffset = -78.0f;
/// Speed factor per pixel of offset, and the cap on the rightward speed it gives.
constexpr float kRunFactor = 8.0f;
// Reached at an offset of 62.5 pixels (62.5 * 8 = 500); pulling the knob further right adds no
// speed.
constexpr float kMaxRightSpeed = 500.0f;

} // namespace

void MobileControls::reflect(dw::TypeBuilder<MobileControls>& t) {
    reflectFields(t);
}

void MobileControls::Start() {
    jumpButtonGracePeriod = 0.0f;
    _steps.attach(*this, jumpableGround, 1.0f);
    _playerMovement = getComponent<PlayerMovement>();
    movespeed = kRunFactor;
}

void MobileControls::Update() {
    const HeroineSteps::OneWorld oneWorld(_steps);
    Score::LookingL = lookingLmb;
    Score::LookingR = lookingRmb;

    HeroineSteps& s = _steps;
    // The timer only ever runs from 0 until the first frame she is not jumping.
    if (_landTimer != -5.0f) {
        if (gameTime() - static_cast<double>(_landTimer) > 0.1 && s.animator() != nullptr) {
            s.animator()->setBool(LandNow, true);
        }
        // -5 is the value the test above takes as switched off.
        if (!s.jumping) {
            _landTimer = -5.0f;
        }
    }
    if (s.isGrounded()) {
        s.lastGroundedTime = static_cast<float>(gameTime());
        Land();
    }
    if (s.idle) {
        movespeed = 0.0f;
    }

    dw::Rigidbody2D& rb = *s.body();
    keysTakeBack(_playerMovement->usingKeyboard);
    // Back from the keys she keeps the facing they gave her; on her first touch the joystick
    // has turned her nowhere yet, and the facing stays as it is.
    if (touchTakesOver(_playerMovement->usingKeyboard, rb) && (lookingLmb || lookingRmb)) {
        lookingLmb = _playerMovement->lookingL;
        lookingRmb = _playerMovement->lookingR;
    }
    const bool touched = dw::input().touchCount() > 0;
    holdOrFree(rb, touched);
    if (!touched) {
        movespeed = 0.0f;
    }

    // Placed after the mode change and holdOrFree, so both still run while a dialogue shows.
    if (dialogShowing()) {
        s.show(1);
        return;
    }

    const TouchReading touch = readTouchControls(joystickBehaviour, jumpButton);
    const float dx = touch.x;
    if (dx != 0.0f) {
        // A duck leaves movespeed at 0, so an offset of 40 gives no speed while she ducks and 40 *
        // 8 = 320 otherwise. The ducking flag is still that of an earlier frame, because this
        // frame's pull is tested further down.
        float factor = movespeed;
        if (!s.ducking) {
            movespeed = kRunFactor;
            s.running = true;
            factor = kRunFactor;
        }
        // Only the rightward speed is capped, so full deflection runs left faster (-640).
        rb.setVelocity({std::min(dx * factor, kMaxRightSpeed), rb.velocity().y});
        lookingLmb = dx < 0.0f;
        lookingRmb = !lookingLmb;
    }
    if (_playerMovement->usingKeyboard) {
        return;
    }

    // The knob reaches 80 pixels down, so only a nearly full pull ducks: -79 does, -70 does not.
    // The early return skips jumping and the animation choice, and the camera follows the duck
    // object until the pull ends.
    if (touch.y <= kDuckOffset) {
        s.ducking = true;
        movespeed = 0.0f;
        follow(duck.get());
        s.show(HeroineSteps::byFacing(lookingLmb, HeroineSteps::kDuckL, HeroineSteps::kDuckR));
        return;
    }
    follow(&object());
    s.ducking = false;
    movespeed = kRunFactor;

    if (dx < 0.0f) {
        s.run(true, lookingLmb, lookingRmb);
    }
    if (dx > 0.0f) {
        s.run(false, lookingLmb, lookingRmb);
    }

    const bool standing = s.isStanding();
    // With an offset while she stands on the ground neither branch runs, and the flags keep what
    // the steps above gave them.
    if (dx == 0.0f && standing && s.isGrounded()) {
        s.idle = true;
        s.running = false;
    } else if (!standing || !s.isGrounded()) {
        s.idle = false;
        s.running = false;
        s.freeFall = true;
    }

    if (s.reachesGround()) {
        Land();
    }
    if (touch.jumpHeld && s.canJump) {
        s.accelerate();
    }
    // Letting go of the button allows the next jump and restores its starting velocity; while it
    // is held, accelerate runs each frame for as long as canJump stays set.
    if (!touch.jumpHeld) {
        s.canJump = true;
        s.jumpVelocity = 600;
    }
    Land();
    UpdateAnimation();
}

void MobileControls::Land() {
    if (_steps.land(lookingLmb, _playerMovement->state)) {
        _steps.show(
            HeroineSteps::byFacing(lookingLmb, HeroineSteps::kLandingL, HeroineSteps::kLandingR));
    }
}

// The press gives the first acceleration itself, after the take-off; Update continues it while the
// button is held.
void MobileControls::Jump() {
    _steps.takeOff(lookingLmb, lookingRmb, _playerMovement->state);
    _playerMovement->PlayJumpSound();
    _steps.accelerate();
}

void MobileControls::UpdateAnimation() {
    if (_steps.ducking) {
        _steps.show(HeroineSteps::byFacing(lookingLmb, HeroineSteps::kDuckL, HeroineSteps::kDuckR));
        return;
    }
    _steps.pickAnimation(lookingLmb, lookingRmb, _state);
    // Land and Jump pass PlayerMovement's state to _steps, so the value picked here has to reach
    // it.
    _playerMovement->state = _state;
    _steps.show(_state);
}

void MobileControls::follow(dw::Object* target) {
    if (camera) {
        camera->setFollow(target);
    }
}

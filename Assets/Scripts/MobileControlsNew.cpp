/*
 * Translates touch input into calls on PlayerMovementNew, which must sit on the same object
 * because Start looks it up there. Update first settles whether keys or touch are in charge; a
 * showing dialogue or keyboard mode ends the frame before the controls are read. Otherwise it sets
 * the velocity, ducks or stands up, picks the running direction and accelerates while jump is
 * held.
 */
#include "MobileControlsNew.h"

#include "ControlInput.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "ManageData.h"
#include "PlayerMovementNew.h"

#include "engine/camera/FollowCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"

using namespace ControlInput;

namespace {

constexpr float kDuckOffset = -78.0f;
constexpr std::int32_t kTouchFactor = 8;

} // namespace

void MobileControlsNew::reflect(dw::TypeBuilder<MobileControlsNew>& t) {
    reflectFields(t);
}

void MobileControlsNew::Start() {
    jumpButtonGracePeriod = 0.0f;
    _rb = getComponent<dw::Rigidbody2D>();
    _anim = getComponent<dw::Animator>();
    _playerMovementNew = getComponent<PlayerMovementNew>();
    movespeed = kTouchFactor;
}

void MobileControlsNew::Update() {
    PlayerMovementNew& movement = *_playerMovementNew;
    keysTakeBack(movement.usingKeyboard);
    touchTakesOver(movement.usingKeyboard, *_rb);
    const bool touched = dw::input().touchCount() > 0;
    holdOrFree(*_rb, touched);
    if (!touched) {
        movespeed = 0;
    }
    if (dialogShowing()) {
        if (_anim != nullptr) {
            _anim->setInteger(State, 1);
        }
        return;
    }
    if (movement.usingKeyboard) {
        return;
    }
    const TouchReading touch = readTouchControls(joystickBehaviour, jumpButton);
    // This driver never ducks itself, so the factor is always 8; at rest the offset 0 stops her
    // at once.
    movespeed = kTouchFactor;
    movement.SetVelocity2(touch.x, movespeed);
    // Tested after the velocity call, so a ducking frame has still passed factor 8. A pull of -80
    // ducks, while -60 calls StopDucking.
    if (touch.y <= kDuckOffset) {
        movespeed = 0;
        movement.StartDucking();
    } else {
        movement.StopDucking();
        movespeed = kTouchFactor;
    }
    // An offset of exactly 0 calls neither.
    if (touch.x < 0.0f) {
        movement.RunLeft();
    } else if (touch.x > 0.0f) {
        movement.RunRight();
    }
    if (touch.jumpHeld) {
        movement.Accelerate();
    }
}

void MobileControlsNew::Jump() {
    _playerMovementNew->Jump();
    _playerMovementNew->Accelerate();
}

/*
 * Turns touch input into calls on `PlayerMovementNew`, frame by frame. `Update` first lets a touch
 * end keyboard mode, then stops early for a dialogue or while keyboard mode still holds. After
 * that it passes on the horizontal offset as velocity, then ducking, then direction, then the held
 * jump button. The small readers at the end hide a missing joystick or button from those steps.
 */
#include "MobileControlsNew.h"

#include "ControlInput.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "ManageData.h"
#include "PlayerMovementNew.h"

#include "engine/camera/FollowCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace ControlInput;

namespace {

// Joystick offset at which she ducks. It is negative because the stick is pulled down, and the
// value itself already counts: -78 ducks, -77 does not.
constexpr float kDuckOffset = -78.0f;
constexpr std::int32_t kTouchFactor = 8;

} // namespace

void MobileControlsNew::reflect(dw::TypeBuilder<MobileControlsNew>& t) {
    t.field("movespeed", &MobileControlsNew::movespeed)
        .field("jumpableGround", &MobileControlsNew::jumpableGround)
        .field("jumpforce", &MobileControlsNew::jumpforce)
        .field("camera", &MobileControlsNew::camera)
        .field("duck", &MobileControlsNew::duck)
        .field("lookingLmb", &MobileControlsNew::lookingLmb)
        .field("lookingRmb", &MobileControlsNew::lookingRmb)
        .field("joystickBehaviour", &MobileControlsNew::joystickBehaviour)
        .field("jumpButton", &MobileControlsNew::jumpButton)
        .field("jumpButtonGracePeriod", &MobileControlsNew::jumpButtonGracePeriod)
        .field("_manageData", &MobileControlsNew::_manageData)
        .op("Jump", &MobileControlsNew::Jump)
        .op("UndoLandingStuff", &MobileControlsNew::UndoLandingStuff);
}

// `Update` uses the body and the movement without a check, so both must be on this object; the
// animator may be absent.
void MobileControlsNew::Start() {
    jumpButtonGracePeriod = 0.0f;
    _rb = getComponent<dw::Rigidbody2D>();
    _coll = getComponent<dw::BoxCollider2D>();
    _anim = getComponent<dw::Animator>();
    _playerMovementNew = getComponent<PlayerMovementNew>();
    movespeed = kTouchFactor;
}

void MobileControlsNew::Update() {
    const dw::Input& in = dw::input();
    for (int i = 0; i < in.touchCount(); ++i) {
        // Nothing here sets the flag back to true, so after the first touch this branch stays idle
        // unless other code returns to keyboard mode.
        if (_playerMovementNew->usingKeyboard) {
            _playerMovementNew->usingKeyboard = false;
            _rb->constraints = kFreeBody;
        }
    }
    if (in.touchCount() > 0) {
        _rb->constraints = kFreeBody;
    } else {
        _rb->constraints = dw::kFreezePositionX;
        _rb->constraints = dw::kFreezeRotation;
        movespeed = 0;
    }
    // Comes after the touch check, so a touch during a dialogue still switches the mode, but
    // before the movement calls, so the joystick and button do nothing until it closes.
    if (dialogShowing()) {
        if (_anim != nullptr) {
            _anim->setInteger(State, 1);
        }
        return;
    }
    if (_playerMovementNew->usingKeyboard) {
        return;
    }
    // Also at rest: the offset 0 stops her at once.
    movespeed = _ducking ? 0 : kTouchFactor;
    _playerMovementNew->SetVelocity2(offsetX(), movespeed);
    if (joystickDown()) {
        movespeed = 0;
        _playerMovementNew->StartDucking();
    }
    // The exact opposite of `joystickDown`, so one of the two holds in each frame. A stick at rest
    // reads 0, which is above -78, and `StopDucking` is therefore called again in each such frame.
    if (joystickUp()) {
        _playerMovementNew->StopDucking();
        movespeed = kTouchFactor;
    }
    // An offset of exactly 0 calls neither.
    if (joystickLeft()) {
        _playerMovementNew->RunLeft();
    } else if (joystickRight()) {
        _playerMovementNew->RunRight();
    }
    if (buttonPressed()) {
        _playerMovementNew->Accelerate();
    }
    // Resets this component's own jump values; the movement resets its own in its touch step.
    if (!buttonPressed()) {
        _canJump = true;
        _jumpVelocity = 600.0f;
    }
}

// Starts the jump on the press; while the button stays held, `Update` goes on calling `Accelerate`
// each frame.
void MobileControlsNew::Jump() {
    _playerMovementNew->Jump();
    _playerMovementNew->Accelerate();
}

void MobileControlsNew::UndoLandingStuff() {
    _landTimer = -5.0f;
    if (_anim != nullptr) {
        _anim->setBool(LandNow, false);
    }
}

bool MobileControlsNew::joystickDown() const {
    return offsetY() <= kDuckOffset;
}
bool MobileControlsNew::joystickUp() const {
    return offsetY() > kDuckOffset;
}
bool MobileControlsNew::joystickLeft() const {
    return offsetX() < 0.0f;
}
bool MobileControlsNew::joystickRight() const {
    return offsetX() > 0.0f;
}

// Without a joystick the offset is 0, which reads as neither left, right nor down.
float MobileControlsNew::offsetX() const {
    return joystickBehaviour ? joystickBehaviour->joystickPositionDeltaX : 0.0f;
}
float MobileControlsNew::offsetY() const {
    return joystickBehaviour ? joystickBehaviour->joystickPositionDeltaY : 0.0f;
}
bool MobileControlsNew::buttonPressed() const {
    return jumpButton && jumpButton->buttonPressed;
}

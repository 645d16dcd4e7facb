/*
 * Helpers through which control components read keys, touch and the dialogue, play sounds and set
 * the body's constraints. They keep no state of their own: the caller passes in its
 * `usingKeyboard` or `mirrored` flag, and the helper changes it in place. keysTakeBack and
 * touchTakesOver move control in opposite directions, both going by the input's touchInUse.
 */
#include "ControlInput.h"

#include "DialogManager.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"

namespace ControlInput {

namespace {
constexpr int kLandNow = dw::Animator::stringToHash("land NOW");
} // namespace

bool dialogShowing() {
    // The instance is tested first, so a scene without a dialogue manager counts as showing none.
    return DialogManager::Instance && DialogManager::Instance->dialogActive;
}

bool keyDown(const char* a, const char* b) {
    return dw::input().getKeyDown(a) || dw::input().getKeyDown(b);
}

bool keyHeld(const char* a, const char* b) {
    return dw::input().getKey(a) || dw::input().getKey(b);
}

bool keyUp(const char* a, const char* b) {
    return dw::input().getKeyUp(a) || dw::input().getKeyUp(b);
}

double gameTime() {
    return dw::engine().time().time();
}

void play(const dw::ComponentRef<dw::AudioSource>& source) {
    if (source) {
        source->Play();
    }
}

void playOneOf(const dw::ComponentRef<dw::AudioSource>& a,
               const dw::ComponentRef<dw::AudioSource>& b) {
    // The number is drawn before play looks at the source, so a sound the scene leaves unset still
    // uses up a draw.
    play(dw::engine().random().range(1, 2) == 1 ? a : b);
}

void playOneOf(const dw::ComponentRef<dw::AudioSource>& a,
               const dw::ComponentRef<dw::AudioSource>& b,
               const dw::ComponentRef<dw::AudioSource>& c) {
    const int pick = dw::engine().random().range(1, 3);
    play(pick == 1 ? a : pick == 2 ? b : c);
}

void holdOrFree(dw::Rigidbody2D& body, bool held) {
    if (held) {
        body.constraints = kFreeBody;
    } else {
        body.constraints = dw::kFreezePositionX;
        body.constraints = dw::kFreezeRotation;
    }
}

void keysTakeBack(bool& usingKeyboard) {
    if (!dw::input().touchInUse()) {
        usingKeyboard = true;
    }
}

bool touchTakesOver(bool& usingKeyboard, dw::Rigidbody2D& body) {
    const dw::Input& in = dw::input();
    // A finger must be on the screen now, not just have been the last device used. Once touch
    // drives her the flag is false, so true comes back only for the call that switches.
    if (!usingKeyboard || in.touchCount() == 0 || !in.touchInUse()) {
        return false;
    }
    usingKeyboard = false;
    body.constraints = kFreeBody;
    return true;
}

TouchReading readTouchControls(const dw::ComponentRef<JoystickBehaviour>& joystick,
                               const dw::ComponentRef<JumpButton>& jumpButton) {
    TouchReading r;
    if (joystick) {
        r.x = joystick->joystickPositionDeltaX;
        r.y = joystick->joystickPositionDeltaY;
    }
    r.jumpHeld = jumpButton && jumpButton->buttonPressed;
    return r;
}

bool leftHanded() {
    return dw::engine().settings().leftHanded;
}

bool layoutChanged(bool& mirrored) {
    // The flag flips only on a difference, so a caller that mirrors on true does so once per
    // change of layout.
    if (mirrored == leftHanded()) {
        return false;
    }
    mirrored = !mirrored;
    return true;
}

void mirror(dw::Transform& control) {
    const dw::Vec3 p = control.position();
    // A control at x 300 goes to 1620, and a second call brings it back to 300.
    control.setPosition({kCanvasWidth - p.x, p.y, p.z});
}

void undoLanding(float& landTimer, dw::Animator* anim) {
    landTimer = -5.0f;
    // The timer is reset even when there is no animator to clear the flag on.
    if (anim != nullptr) {
        anim->setBool(kLandNow, false);
    }
}

} // namespace ControlInput

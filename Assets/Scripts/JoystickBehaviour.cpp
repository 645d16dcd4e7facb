#include "JoystickBehaviour.h"

#include "Data/Score.h"
#include "DialogGate.h"
#include "PlayerMovement.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using DefaultNamespace::Score;

void JoystickBehaviour::reflect(dw::TypeBuilder<JoystickBehaviour>& t) {
    t.field("lookAheadTransform", &JoystickBehaviour::lookAheadTransform)
        .field("speed", &JoystickBehaviour::speed)
        .field("confines", &JoystickBehaviour::confines)
        .field("playerMovement", &JoystickBehaviour::playerMovement)
        .field("joystickPositionDeltaX", &JoystickBehaviour::joystickPositionDeltaX)
        .field("joystickPositionDeltaY", &JoystickBehaviour::joystickPositionDeltaY);
}

void JoystickBehaviour::Start() {
    // Where the base rests: a touch already under way when the joystick wakes is measured from
    // here.
    _startingPosition = {200.0f, 200.0f};
    if (lookAheadTransform) {
        lookAheadTransform->transform().setPosition({156.0f, 123.0f, 0.0f});
    }
}

void JoystickBehaviour::Update() {
    const dw::Input& in = dw::input();
    if (in.touchCount() == 0) {
        joystickPositionDeltaX = 0.0f;
        joystickPositionDeltaY = 0.0f;
    }
    auto& claimed = Score::TouchesInUse;
    dw::Transform& knob = transform();
    // By value: each touch is a copy, as the engine hands them out.
    for (const dw::Touch touch : in.touches()) {
        if (touch.position.y >= kRegionEdge || touch.position.x >= kRegionEdge) {
            continue;
        }
        if (claimed.contains(touch.fingerId)) {
            continue;
        }
        claimed.insert(touch.fingerId);

        if (touch.phase == dw::TouchPhase::Began) {
            confines->transform().setPosition({touch.position.x, touch.position.y, 0.0f});
            knob.setPosition(confines->transform().position());
            _startingPosition = touch.position;
        }
        if (playerMovement && playerMovement->usingKeyboard) {
            playerMovement->usingKeyboard = false;
        }

        const float step = speed * dw::engine().time().deltaTime();
        dw::Transform& ahead = lookAheadTransform->transform();
        ahead.setPosition(knob.position());
        ahead.setPosition(dw::moveTowards(ahead.position().xy(), touch.position, step));

        // The probe shows whether this step would leave the square; on an axis where it would,
        // the knob keeps its place and slides along the other.
        const dw::Vec3 a = ahead.position();
        const float ox = a.x - _startingPosition.x;
        const float oy = confines->transform().position().y - a.y;
        const bool inX = -kReach <= ox && ox <= kReach;
        const bool inY = -kReach <= oy && oy <= kReach;
        const dw::Vec3 k = knob.position();
        if (inX && inY) {
            knob.setPosition(dw::moveTowards(k.xy(), touch.position, step));
        } else if (inX) {
            knob.setPosition({a.x, k.y, 0.0f});
        } else if (inY) {
            knob.setPosition({k.x, a.y, 0.0f});
        }

        if (touch.phase == dw::TouchPhase::Ended || touch.phase == dw::TouchPhase::Canceled) {
            knob.setPosition(confines->transform().position());
            joystickPositionDeltaX = 0.0f;
            joystickPositionDeltaY = 0.0f;
        } else {
            const dw::Vec3 now = knob.position();
            joystickPositionDeltaX = now.x - _startingPosition.x;
            joystickPositionDeltaY = now.y - _startingPosition.y;
        }
        claimed.erase(touch.fingerId);
    }
}

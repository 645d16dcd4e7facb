#include "JoystickBehaviour.h"

#include "Data/Score.h"
#include "DialogManager.h"
#include "PlayerMovement.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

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
        place(lookAheadTransform->transform(), {156.0f, 123.0f});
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
    const DialogManager* dialog = DialogManager::Instance.get();
    const bool dialogShows = dialog != nullptr && dialog->dialogActive;
    // By value: each touch is a copy, as the engine hands them out.
    for (const dw::Touch touch : in.touches()) {
        const bool lifts =
            touch.phase == dw::TouchPhase::Ended || touch.phase == dw::TouchPhase::Canceled;
        if (touch.phase == dw::TouchPhase::Began && (dialogShows || _dialogShowed)) {
            _dialogFingers.insert(touch.fingerId);
        }
        if (_dialogFingers.contains(touch.fingerId)) {
            if (lifts) {
                _dialogFingers.erase(touch.fingerId);
            }
            continue;
        }
        if (touch.position.y >= kRegionEdge || touch.position.x >= kRegionEdge) {
            continue;
        }
        if (claimed.contains(touch.fingerId)) {
            continue;
        }
        claimed.insert(touch.fingerId);
        dw::Transform& base = confines->transform();
        dw::Transform& ahead = lookAheadTransform->transform();

        if (touch.phase == dw::TouchPhase::Began) {
            place(base, touch.position);
            place(knob, pixels(base));
            _startingPosition = touch.position;
        }
        if (playerMovement && playerMovement->usingKeyboard) {
            playerMovement->usingKeyboard = false;
        }

        const float step = speed * dw::engine().time().deltaTime();
        place(ahead, dw::moveTowards(pixels(knob), touch.position, step).xy());

        // The probe shows whether this step would leave the square; on an axis where it would,
        // the knob goes to the square's edge and slides along the other. Left where it was, it
        // would stop up to a step short of the edge, and a full pull could fall short of the
        // duck offset (-78) or of full speed.
        const dw::Vec2 a = pixels(ahead);
        const dw::Vec2 k = pixels(knob);
        const float baseY = pixels(base).y;
        const float ox = a.x - _startingPosition.x;
        const float oy = baseY - a.y;
        const bool inX = -kReach <= ox && ox <= kReach;
        const bool inY = -kReach <= oy && oy <= kReach;
        const float edgeX = _startingPosition.x + (ox < 0.0f ? -kReach : kReach);
        const float edgeY = baseY + (oy > 0.0f ? -kReach : kReach);
        if (inX && inY) {
            place(knob, dw::moveTowards(k, touch.position, step).xy());
        } else if (inX) {
            place(knob, {a.x, edgeY});
        } else if (inY) {
            place(knob, {edgeX, a.y});
        } else {
            place(knob, {edgeX, edgeY});
        }

        if (lifts) {
            place(knob, pixels(base));
            joystickPositionDeltaX = 0.0f;
            joystickPositionDeltaY = 0.0f;
        } else {
            const dw::Vec2 now = pixels(knob);
            joystickPositionDeltaX = now.x - _startingPosition.x;
            joystickPositionDeltaY = now.y - _startingPosition.y;
        }
        claimed.erase(touch.fingerId);
    }
    _dialogShowed = dialogShows;
}

dw::CanvasMapping JoystickBehaviour::mapping() const {
    const dw::UiSystem* ui = dw::engine().findSystem<dw::UiSystem>();
    return ui != nullptr ? ui->mapping() : dw::CanvasMapping{};
}

dw::Vec2 JoystickBehaviour::pixels(const dw::Transform& t) const {
    return mapping().toScreen(t.position().xy());
}

void JoystickBehaviour::place(dw::Transform& t, dw::Vec2 screen) const {
    t.setPosition(dw::Vec3(mapping().toCanvas(screen)));
}

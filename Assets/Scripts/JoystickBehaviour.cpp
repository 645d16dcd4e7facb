#include "JoystickBehaviour.h"

#include "ControlInput.h"
#include "Data/Score.h"
#include "DialogManager.h"
#include "PlayerMovement.h"

#include "engine/core/Engine.h"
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

bool JoystickBehaviour::inRegion(dw::Vec2 screen, const dw::Input& input, bool leftHanded) {
    const float fromSide =
        leftHanded ? static_cast<float>(input.screenWidth()) - screen.x : screen.x;
    const float ratio = input.pixelRatio();
    return fromSide * ratio < kRegionEdge && screen.y * ratio < kRegionEdge;
}

void JoystickBehaviour::Start() {
    // Where the base rests: a touch already under way when the joystick wakes is measured from
    // here.
    _startingPosition = {200.0f, 200.0f};
    if (lookAheadTransform) {
        place(lookAheadTransform->transform(), {156.0f, 123.0f});
    }
    followLayout();
}

void JoystickBehaviour::Update() {
    followLayout();
    const dw::Input& in = dw::input();
    if (in.touchCount() == 0) {
        joystickPositionDeltaX = 0.0f;
        joystickPositionDeltaY = 0.0f;
    }
    const DialogManager* dialog = DialogManager::Instance.get();
    const bool dialogShows = dialog != nullptr && dialog->dialogActive;
    if (in.touchInUse()) {
        // By value: each touch is a copy, as the engine hands them out.
        for (const dw::Touch touch : in.touches()) {
            follow(touch, dialogShows);
        }
    } else {
        // The keys took over: a finger still resting on the screen drives nothing until a new
        // touch brings the touch controls back.
        place(transform(), pixels(confines->transform()));
        joystickPositionDeltaX = 0.0f;
        joystickPositionDeltaY = 0.0f;
    }
    _dialogShowed = dialogShows;
}

void JoystickBehaviour::follow(const dw::Touch& touch, bool dialogShows) {
    const bool lifts =
        touch.phase == dw::TouchPhase::Ended || touch.phase == dw::TouchPhase::Canceled;
    if (touch.phase == dw::TouchPhase::Began) {
        _otherFingers.erase(touch.fingerId);
        if (dialogShows || _dialogShowed || dw::isPointerOverUi(touch.position)) {
            _otherFingers.insert(touch.fingerId);
        }
    }
    if (_otherFingers.contains(touch.fingerId)) {
        if (lifts) {
            _otherFingers.erase(touch.fingerId);
        }
        return;
    }
    if (!inRegion(touch.position, dw::input(), ControlInput::leftHanded())) {
        return;
    }
    auto& claimed = Score::TouchesInUse;
    if (claimed.contains(touch.fingerId)) {
        return;
    }
    claimed.insert(touch.fingerId);
    dw::Transform& knob = transform();
    dw::Transform& base = confines->transform();
    dw::Transform& ahead = lookAheadTransform->transform();
    const double now = ControlInput::gameTime();

    if (touch.phase == dw::TouchPhase::Began) {
        _rest = {pixels(base), _startingPosition, now};
        _baseFinger = touch.fingerId;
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
        // A tap (the attack's double tap is two) leaves the joystick where it rested.
        if (_baseFinger == touch.fingerId) {
            if (now - _rest.began < kTapTime) {
                place(base, _rest.base);
                _startingPosition = _rest.start;
            }
            _baseFinger.reset();
        }
        place(knob, pixels(base));
        joystickPositionDeltaX = 0.0f;
        joystickPositionDeltaY = 0.0f;
    } else {
        const dw::Vec2 at = pixels(knob);
        joystickPositionDeltaX = at.x - _startingPosition.x;
        joystickPositionDeltaY = at.y - _startingPosition.y;
    }
    claimed.erase(touch.fingerId);
}

void JoystickBehaviour::followLayout() {
    if (!ControlInput::layoutChanged(_mirrored)) {
        return;
    }
    // The base, the knob and the probe go to the other corner; so do the points measured on the
    // screen.
    for (dw::ObjectRef* o : {&confines, &lookAheadTransform}) {
        if (dw::Object* object = o->get()) {
            ControlInput::mirror(object->transform());
        }
    }
    ControlInput::mirror(transform());
    auto across = [this](dw::Vec2 screen) {
        const dw::Vec2 c = mapping().toCanvas(screen);
        return mapping().toScreen(dw::Vec2{ControlInput::kCanvasWidth - c.x, c.y});
    };
    _startingPosition = across(_startingPosition);
    _rest.base = across(_rest.base);
    _rest.start = across(_rest.start);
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

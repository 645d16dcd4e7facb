#include "JoystickBehaviour.h"

#include "ControlInput.h"
#include "Data/Score.h"
#include "DialogManager.h"
#include "PlayerMovement.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

using DefaultNamespace::Score;

namespace {

constexpr float kCanvasHeight = 1080.0f;

} // namespace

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
    _baseAt = confines->transform().position().xy();
    _knobAt = transform().position().xy();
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
        _knobAt = _baseAt;
        joystickPositionDeltaX = 0.0f;
        joystickPositionDeltaY = 0.0f;
    }
    _dialogShowed = dialogShows;
    show();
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
    dw::Transform& ahead = lookAheadTransform->transform();
    const double now = ControlInput::gameTime();

    if (touch.phase == dw::TouchPhase::Began) {
        _rest = {screen(_baseAt), _startingPosition, now};
        _baseFinger = touch.fingerId;
        _baseAt = mapping().toCanvas(touch.position);
        _knobAt = _baseAt;
        _startingPosition = touch.position;
    }
    if (playerMovement && playerMovement->usingKeyboard) {
        playerMovement->usingKeyboard = false;
    }

    const float step = speed * dw::engine().time().deltaTime();
    place(ahead, dw::moveTowards(screen(_knobAt), touch.position, step).xy());

    // The probe shows whether this step would leave the square; on an axis where it would,
    // the knob goes to the square's edge and slides along the other. Left where it was, it
    // would stop up to a step short of the edge, and a full pull could fall short of the
    // duck offset (-78) or of full speed.
    const dw::Vec2 a = pixels(ahead);
    const dw::Vec2 k = screen(_knobAt);
    const float baseY = screen(_baseAt).y;
    const float ox = a.x - _startingPosition.x;
    const float oy = baseY - a.y;
    const bool inX = -kReach <= ox && ox <= kReach;
    const bool inY = -kReach <= oy && oy <= kReach;
    const float edgeX = _startingPosition.x + (ox < 0.0f ? -kReach : kReach);
    const float edgeY = baseY + (oy > 0.0f ? -kReach : kReach);
    dw::Vec2 knob{edgeX, edgeY};
    if (inX && inY) {
        knob = dw::moveTowards(k, touch.position, step).xy();
    } else if (inX) {
        knob = {a.x, edgeY};
    } else if (inY) {
        knob = {edgeX, a.y};
    }
    _knobAt = mapping().toCanvas(knob);

    if (lifts) {
        // A tap (the attack's double tap is two) leaves the joystick where it rested.
        if (_baseFinger == touch.fingerId) {
            if (now - _rest.began < kTapTime) {
                _baseAt = mapping().toCanvas(_rest.base);
                _startingPosition = _rest.start;
            }
            _baseFinger.reset();
        }
        _knobAt = _baseAt;
        joystickPositionDeltaX = 0.0f;
        joystickPositionDeltaY = 0.0f;
    } else {
        const dw::Vec2 at = screen(_knobAt);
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
    if (lookAheadTransform) {
        ControlInput::mirror(lookAheadTransform->transform());
    }
    for (dw::Vec2* at : {&_baseAt, &_knobAt}) {
        at->x = ControlInput::kCanvasWidth - at->x;
    }
    auto across = [this](dw::Vec2 screen) {
        const dw::Vec2 c = mapping().toCanvas(screen);
        return mapping().toScreen(dw::Vec2{ControlInput::kCanvasWidth - c.x, c.y});
    };
    _startingPosition = across(_startingPosition);
    _rest.base = across(_rest.base);
    _rest.start = across(_rest.start);
    show();
}

dw::CanvasMapping JoystickBehaviour::mapping() const {
    const dw::UiSystem* ui = dw::engine().findSystem<dw::UiSystem>();
    return ui != nullptr ? ui->mapping() : dw::CanvasMapping{};
}

dw::Vec2 JoystickBehaviour::pixels(const dw::Transform& t) const {
    return screen(t.position().xy());
}

dw::Vec2 JoystickBehaviour::screen(dw::Vec2 canvas) const {
    return mapping().toScreen(canvas);
}

void JoystickBehaviour::show() {
    // The base stands under the finger; the knob is drawn inside the view, where a pull towards
    // its edge would otherwise take it partly off the screen. The offsets stay the finger's.
    const auto* image = getComponent<dw::Image>();
    const dw::Rect r = image != nullptr ? image->canvasRect() : dw::Rect{};
    const float x = std::min(r.w / 2.0f, ControlInput::kCanvasWidth / 2.0f);
    const float y = std::min(r.h / 2.0f, kCanvasHeight / 2.0f);
    confines->transform().setPosition(dw::Vec3(_baseAt));
    transform().setPosition(dw::Vec3(std::clamp(_knobAt.x, x, ControlInput::kCanvasWidth - x),
                                     std::clamp(_knobAt.y, y, kCanvasHeight - y), 0.0f));
}

void JoystickBehaviour::place(dw::Transform& t, dw::Vec2 screen) const {
    t.setPosition(dw::Vec3(mapping().toCanvas(screen)));
}

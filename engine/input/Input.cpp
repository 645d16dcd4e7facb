/*
 * Turns the events of an input source into the key, axis and touch state that the game reads
 * during a frame. step() polls the source, passes the events through the key translator, clears
 * the last frame's edges in beginFrame(), rewrites mouse events as keys and touches in expand(),
 * and hands the results to apply(). An event that would undo an edge of the same frame goes to
 * State::deferred and opens the next step. The queries read what the last step() left, minus the
 * keys the UI has swallowed.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyNames.h"
#include "engine/input/KeySet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace dw {

// held lasts from frame to frame; down and up are one frame's edges. applyKey() keeps a key from
// being in both down and up, and the second edge waits in deferred.
struct Input::State {
    KeySet held;
    KeySet down;
    KeySet up;
    /// Events that would have undone an edge of this frame; they open the next frame.
    std::vector<InputEvent> deferred;
    /// Keys and fingers with a deferred event: their later events of the frame wait too, so
    /// each key and finger keeps its order.
    KeySet blockedKeys;
    std::vector<int> blockedFingers;
    /// Keys the UI has taken: hidden from the game until they are let go.
    KeySet swallowed;
    /// Physical keys to the game's keys, and the bindings the table was made from.
    KeyTranslator keys;
    std::map<std::string, std::string> keysMadeFrom;
    std::map<std::string, std::string> buttonsMadeFrom;
    // Tells a table made from empty bindings apart from none made yet, since both maps start out
    // empty too.
    bool made = false;
    bool capturing = false;
    std::optional<std::string> captured;
};

namespace {

void requireKey(std::string_view key) {
    if (!isKeyName(key)) {
        throw std::invalid_argument("unknown key name '" + std::string(key) + "'");
    }
}

/// Most frames no key goes down, up or is swallowed: an empty set answers without a hash.
bool isIn(const KeySet& set, std::string_view key) {
    return !set.empty() && set.contains(key);
}

bool isOver(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

std::function<void(float, int)>& rumbleHook() {
    static std::function<void(float, int)> hook;
    return hook;
}

} // namespace

Input::Input() : state_(std::make_unique<State>()) {}

// last_ is a raw pointer, so it is cleared here; otherwise input() could return a destroyed
// object, for instance when a later engine gets the same address.
Input::~Input() {
    if (last_ == this) {
        last_ = nullptr;
    }
}

void Input::setSource(std::unique_ptr<InputSource> source) {
    source_ = std::move(source);
}

void Input::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("screen size must be positive, got " + std::to_string(width) +
                                    " x " + std::to_string(height));
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

void Input::setKeyTable(KeyTable table) {
    state_->keys.setTable(std::move(table));
}

const KeyTable& Input::keyTable() const {
    return state_->keys.table();
}

// Switching either way drops a captured key that has not been taken, so takeCapturedKey() must
// come before switching off.
void Input::captureKeys(bool on) {
    state_->capturing = on;
    state_->captured.reset();
}

bool Input::capturingKeys() const {
    return state_->capturing;
}

std::optional<std::string> Input::takeCapturedKey() {
    std::optional<std::string> key;
    key.swap(state_->captured);
    return key;
}

// A refused request changes neither the count nor lastRumble_. An accepted one counts even without
// a source or hook, and a strength of 1.5 is stored and sent as 1.
void Input::rumble(float strength, int milliseconds) {
    if (!rumbleOn_ || milliseconds <= 0) {
        return;
    }
    lastRumble_ = {std::clamp(strength, 0.0f, 1.0f), milliseconds};
    ++rumbleCount_;
    if (source_) {
        source_->rumble(lastRumble_.strength, milliseconds);
    }
    if (rumbleHook()) {
        rumbleHook()(lastRumble_.strength, milliseconds);
    }
}

void setRumbleHook(std::function<void(float strength, int milliseconds)> hook) {
    rumbleHook() = std::move(hook);
}

// step() calls this, so the table is rebuilt only when a binding differs from the copies in State.
// Once one has been made, a table given to setKeyTable() stays while those copies still match.
void Input::useSettings(const Settings& settings) {
    State& s = *state_;
    rumbleOn_ = settings.rumble;
    if (keyTableMaker() &&
        (!s.made || settings.keys != s.keysMadeFrom || settings.buttons != s.buttonsMadeFrom)) {
        s.keys.setTable(keyTableMaker()(settings));
        s.keysMadeFrom = settings.keys;
        s.buttonsMadeFrom = settings.buttons;
        s.made = true;
    }
}

void Input::setPixelRatio(float ratio) {
    if (!std::isfinite(ratio) || ratio <= 0.0f) {
        throw std::invalid_argument("pixel ratio must be a positive number, got " +
                                    std::to_string(ratio));
    }
    pixelRatio_ = ratio;
}

void Input::step(Engine& engine) {
    useSettings(engine.settings());
    // A replay runs at the speed it was recorded at, live play at the player's.
    auto speed = [&] {
        const std::optional<int> recorded = source_ ? source_->speedPercent() : std::nullopt;
        return recorded.value_or(engine.settings().gameSpeed);
    };
    std::vector<InputEvent> fresh;
    if (source_) {
        source_->poll({engine.time().frameCount(), screenWidth_, screenHeight_, speed()}, fresh);
    }
    engine.time().setSpeedPercent(speed());
    std::vector<InputEvent> translated;
    for (const InputEvent& e : fresh) {
        const bool key =
            (e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp) &&
            !e.key.starts_with("mouse ");
        // A key for which presses() is true passes even while capturing, so that its release can
        // still reach applyKey() and take it out of held.
        if (state_->capturing && key && !state_->keys.presses(e.key)) {
            if (e.type == InputEvent::Type::KeyDown && !state_->captured) {
                state_->captured = e.key;
            }
            continue;
        }
        state_->keys.translate(e, translated);
    }
    fresh.swap(translated);
    // Must run before events are applied: it empties the edge and blocked sets that applyKey() and
    // applyTouch() test, which gives deferred events a new chance.
    beginFrame();
    std::vector<InputEvent> events;
    // Deferred events are older, so they go first, and they skip expand() because they have been
    // through it. The swap empties deferred, to which apply() may append while the last loop walks
    // events.
    events.swap(state_->deferred);
    // The mouse touch was switched off while down. Its cancel follows the deferred events, which
    // may hold that touch's own beginning, and clearing the flag keeps the button's later release
    // from ending it again.
    if (!mouseAsTouch_ && mouseTouchDown_) {
        mouseTouchDown_ = false;
        events.push_back(InputEvent::touch(kMouseFingerId, TouchPhase::Canceled, mousePosition_));
    }
    for (const InputEvent& e : fresh) {
        expand(e, events);
    }
    for (InputEvent& e : events) {
        apply(std::move(e), engine);
    }
}

void Input::beginFrame() {
    // A swallowed key is released for good once its up edge has passed.
    std::erase_if(state_->swallowed,
                  [this](const std::string& key) { return !state_->held.contains(key); });
    // Touches that ended stay listed for the frame of their end and leave here. Erasing keeps the
    // order, so the oldest finger stays first.
    std::erase_if(touches_, [](const Touch& t) { return isOver(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
    }
    state_->down.clear();
    state_->up.clear();
    state_->blockedKeys.clear();
    state_->blockedFingers.clear();
}

// mouseTouchDown_ follows events as they are expanded, not as they are applied, so it can run
// ahead of touches_. A left click within one frame gives key down, Began, key up and Ended; the
// first two are applied at once, the other two are deferred to the next frame.
void Input::expand(const InputEvent& e, std::vector<InputEvent>& out) {
    const bool isMouseButton =
        e.type == InputEvent::Type::MouseDown || e.type == InputEvent::Type::MouseUp;
    if (isMouseButton && (e.button < 0 || e.button >= kMouseButtons)) {
        throw std::logic_error("input source sent mouse button " + std::to_string(e.button));
    }
    switch (e.type) {
    case InputEvent::Type::MouseDown:
        mousePosition_ = e.position;
        out.push_back(InputEvent::keyDown(mouseButtonKey(e.button)));
        if (e.button == 0 && mouseAsTouch_ && !mouseTouchDown_) {
            mouseTouchDown_ = true;
            out.push_back(InputEvent::touch(kMouseFingerId, TouchPhase::Began, e.position));
        }
        break;
    case InputEvent::Type::MouseUp:
        mousePosition_ = e.position;
        out.push_back(InputEvent::keyUp(mouseButtonKey(e.button)));
        // Tests the flag, not mouseAsTouch_: a press made while the option was off began no touch,
        // so its release must not end one.
        if (e.button == 0 && mouseTouchDown_) {
            mouseTouchDown_ = false;
            out.push_back(InputEvent::touch(kMouseFingerId, TouchPhase::Ended, e.position));
        }
        break;
    case InputEvent::Type::MouseMove:
        mousePosition_ = e.position;
        if (mouseTouchDown_) {
            out.push_back(InputEvent::touch(kMouseFingerId, TouchPhase::Moved, e.position));
        }
        break;
    default:
        out.push_back(e);
        break;
    }
}

// Takes the event by value, as a refused one is moved into deferred. Its key is blocked before the
// move, while e still holds the name, so later events of that key queue up behind it.
void Input::apply(InputEvent e, Engine& engine) {
    State& s = *state_;
    switch (e.type) {
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp:
        if (!applyKey(e)) {
            s.blockedKeys.insert(e.key);
            s.deferred.push_back(std::move(e));
        }
        break;
    case InputEvent::Type::Touch:
        if (!applyTouch(e)) {
            s.blockedFingers.push_back(e.fingerId);
            s.deferred.push_back(std::move(e));
        }
        break;
    case InputEvent::Type::Quit:
        engine.quit();
        break;
    default:
        throw std::logic_error("mouse event left unexpanded");
    }
}

// Returns false when the event must wait. Down, up, down of one key in a single poll takes three
// frames: the first down is applied, the up is refused because the key is in down, and the last
// down is refused as blocked. In the next frame the up is applied and the down refused again, now
// because the key is in up.
bool Input::applyKey(const InputEvent& e) {
    State& s = *state_;
    if (s.blockedKeys.contains(e.key)) {
        return false;
    }
    if (e.type == InputEvent::Type::KeyDown) {
        if (s.up.contains(e.key)) {
            return false;
        }
        // A repeated down of a held key inserts nothing, so it counts as handled without a second
        // edge.
        if (s.held.insert(e.key).second) {
            s.down.insert(e.key);
            if (!e.key.starts_with("mouse ")) {
                touchInUse_ = false;
            }
        }
        return true;
    }
    if (s.down.contains(e.key)) {
        return false;
    }
    if (s.held.erase(e.key) > 0) {
        s.up.insert(e.key);
    }
    return true;
}

// Returns false when the event must wait and throws for an impossible sequence. The blocked test
// comes first: while a finger's Ended is deferred its touch still looks live, and a Began behind
// it would be taken for an error.
bool Input::applyTouch(const InputEvent& e) {
    State& s = *state_;
    if (std::find(s.blockedFingers.begin(), s.blockedFingers.end(), e.fingerId) !=
        s.blockedFingers.end()) {
        return false;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    const bool live = it != touches_.end() && !isOver(it->phase);
    const std::string finger = "input source: finger " + std::to_string(e.fingerId);
    switch (e.phase) {
    case TouchPhase::Began:
        if (live) {
            throw std::logic_error(finger + " began while it is down");
        }
        if (it != touches_.end()) {
            // The id's previous touch ends in this frame; the new one begins in the next.
            return false;
        }
        touches_.push_back({e.fingerId, e.position, TouchPhase::Began});
        touchInUse_ = true;
        return true;
    case TouchPhase::Moved:
        if (!live) {
            throw std::logic_error(finger + " moved while it is not down");
        }
        it->position = e.position;
        // A touch that began in this frame takes the new position but stays Began, so its
        // beginning is not lost.
        if (it->phase == TouchPhase::Stationary) {
            it->phase = TouchPhase::Moved;
        }
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!live) {
            throw std::logic_error(finger + " ended while it is not down");
        }
        if (it->phase == TouchPhase::Began) {
            return false;
        }
        it->phase = e.phase;
        it->position = e.position;
        return true;
    case TouchPhase::Stationary:
        break;
    }
    throw std::logic_error(finger + " sent the stationary phase, which is never an event");
}

bool Input::getKeyDown(std::string_view key) const {
    requireKey(key);
    return isIn(state_->down, key) && !isIn(state_->swallowed, key);
}

bool Input::getKey(std::string_view key) const {
    requireKey(key);
    return isIn(state_->held, key) && !isIn(state_->swallowed, key);
}

bool Input::getKeyUp(std::string_view key) const {
    requireKey(key);
    return isIn(state_->up, key) && !isIn(state_->swallowed, key);
}

bool Input::anyKeyDown() const {
    // On a phone a finger is the only key there is.
    return std::any_of(state_->down.begin(), state_->down.end(),
                       [this](const std::string& k) { return !state_->swallowed.contains(k); }) ||
           std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

bool Input::anyKey() const {
    return std::any_of(state_->held.begin(), state_->held.end(),
                       [this](const std::string& k) { return !state_->swallowed.contains(k); }) ||
           std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return !isOver(t.phase); });
}

void Input::swallow(std::string_view key) {
    requireKey(key);
    // beginFrame() drops the mark once the key is no longer held, so a key that went up in this
    // frame is hidden just until the next step.
    if (state_->held.contains(key) || state_->up.contains(key)) {
        state_->swallowed.emplace(key);
    }
}

float Input::getAxisRaw(std::string_view axis) const {
    if (axis != "Horizontal") {
        throw std::invalid_argument("unknown input axis '" + std::string(axis) +
                                    "' (the axis is \"Horizontal\")");
    }
    const State& s = *state_;
    auto held = [&s](std::string_view k) { return isIn(s.held, k) && !isIn(s.swallowed, k); };
    const bool right = held("d") || held("right");
    const bool left = held("a") || held("left");
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

// The reference points into touches_, which the next step() changes, so it must not be kept beyond
// the frame.
const Touch& Input::getTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range("touch " + std::to_string(index) + " asked for, " +
                                std::to_string(touchCount()) + " on the screen");
    }
    return touches_[static_cast<std::size_t>(index)];
}

// The lookup is repeated when nothing is cached or the cached Input was found for a different
// engine.
Input& input() {
    Engine& e = engine();
    if (Input::last_ == nullptr || Input::last_->engine_ != &e) {
        Input::last_ = &e.system<Input>();
        Input::last_->engine_ = &e;
    }
    return *Input::last_;
}

} // namespace dw

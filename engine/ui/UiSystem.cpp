/*
 * Turns touches and mouse input into button calls, and runs the compact layout and the focus. A
 * step refreshes the mapping first, since hit tests convert screen points through it, then
 * switches the layout if needed, delivers the pointers and steps the focus last. A press enters
 * `presses_` in `begin`, is updated by `move` and leaves in `end`; in between, the list ties the
 * finger to its button. The free functions at the end reach the UI system through the current
 * engine.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawing.h"
#include "engine/ui/CompactLayout.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiOrder.h"

#include <algorithm>

namespace dw {

void UiSystem::drawOverlay(Engine& engine, DrawList& out, const Rect& canvas) {
    drawCanvas(engine.scenes(), out, canvas);
}

void UiSystem::step(Engine&) {
    Input* input = engine_.findSystem<Input>();
    if (input == nullptr) {
        return;
    }
    const int w = input->screenWidth();
    const int h = input->screenHeight();
    const Camera* camera = Camera::main();
    mapping_.viewport = fitCanvas(
        camera != nullptr ? camera->pixelRect(w, h)
                          : Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
    // Done before the touches are read, so that they are tested against the layout now in force.
    // `compact_` starts false, so a first mapping that is not compact applies nothing.
    if (mapping_.compact() != compact_) {
        layOut(mapping_.compact());
    }
    // Drops presses whose button has gone since the last step; there is nobody left to tell about
    // them.
    std::erase_if(presses_, [](const Press& p) { return !p.button; });
    for (const Touch& t : input->touches()) {
        switch (t.phase) {
        case TouchPhase::Began:
            begin(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            if (Press* p = find(t.fingerId)) {
                move(*p, t.position);
            }
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            end(t.fingerId, t.position, false);
            break;
        case TouchPhase::Canceled:
            end(t.fingerId, t.position, true);
            break;
        }
    }
    // The mouse is then read from its button state and goes through the same `begin`, `move` and
    // `end`, under its own finger id.
    if (!input->mouseAsTouch()) {
        mouseWithoutTouch(*input);
    }
    // Last, so a focus request made by a button's binding during the presses above is handled in
    // this same frame.
    focus_.step(*input, engine_.scenes(), engine_.time().paused());
}

void UiSystem::mouseWithoutTouch(const Input& input) {
    const Vec2 at = input.mousePosition();
    if (input.getKeyDown("mouse 0")) {
        begin(kMouseFingerId, at);
    } else if (input.getKeyUp("mouse 0")) {
        end(kMouseFingerId, at, false);
    } else if (Press* p = find(kMouseFingerId); p != nullptr && input.getKey("mouse 0")) {
        move(*p, at);
    }
}

void UiSystem::layOut(bool compact) {
    compact_ = compact;
    const SceneManager& scenes = engine_.scenes();
    for (Component* c : CompactLayout::shown().members()) {
        const Scene* s = &c->object().scene();
        if (s == &scenes.active() || s == &scenes.persistent()) {
            static_cast<CompactLayout*>(c)->apply(compact);
        }
    }
}

UiSystem::Press* UiSystem::find(int finger) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [finger](const Press& p) { return p.finger == finger; });
    return it == presses_.end() ? nullptr : &*it;
}

void UiSystem::begin(int finger, Vec2 screen) {
    // A finger holds at most one press. If a second one begins without an end, the first is
    // cancelled, so its button still gets its `pointerUp`.
    if (find(finger) != nullptr) {
        end(finger, screen, true);
    }
    Button* button = buttonAt(screen);
    // Nothing is recorded here, so a finger that lands off a button and then slides onto one does
    // not press it.
    if (button == nullptr || !button->interactable()) {
        return;
    }
    // The game behind a pausing menu takes nothing: a jump pressed now would wait for the resume.
    if (engine_.time().paused() && !underPausingCanvas(button->object())) {
        return;
    }
    // Listed before the call, so `holdsButton` is already true for anything `pointerDown` runs.
    presses_.push_back({finger, ComponentRef<Button>(button), true});
    button->pointerDown();
}

void UiSystem::move(Press& press, Vec2 screen) {
    // Only changes are passed on: a finger seen over, off, off and over again makes two calls,
    // false and then true. The press stays with its button throughout, even while the finger is
    // over another.
    const bool over = buttonAt(screen) == press.button.get();
    if (over != press.over) {
        press.over = over;
        press.button->pointerOver(over);
    }
}

void UiSystem::end(int finger, Vec2 screen, bool cancelled) {
    Press* p = find(finger);
    if (p == nullptr) {
        return;
    }
    // A copy, because the erase below leaves `p` dangling.
    const Press press = *p;
    // Off the list before the bindings run: they may press or release again.
    std::erase_if(presses_, [finger](const Press& q) { return q.finger == finger; });
    if (Button* b = press.button.get()) {
        // A cancelled press counts as off the button wherever the finger is. The button hears of a
        // change in `over` before the release itself, so both calls agree.
        const bool over = !cancelled && buttonAt(screen) == b;
        if (over != press.over) {
            b->pointerOver(over);
        }
        b->pointerUp(over);
    }
}

UiElement* UiSystem::elementAt(Vec2 screen) const {
    const Vec2 point = mapping_.toCanvas(screen);
    const std::vector<UiElement*> elements = uiElementsInDrawOrder(engine_.scenes());
    // Goes from the top down, so the first hit wins. Elements that take no presses let the point
    // through to what lies below. Each call gathers and sorts the shown elements afresh, so avoid
    // calling it in a loop.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->canvasRect().contains(point.x, point.y)) {
            return *it;
        }
    }
    return nullptr;
}

Button* UiSystem::buttonAt(Vec2 screen) const {
    UiElement* hit = elementAt(screen);
    // Climbs from the hit element, so a press on a child picture counts for the button above it. A
    // button that is switched off is passed over in favour of one further up.
    for (Object* o = hit ? &hit->object() : nullptr; o != nullptr; o = o->parent()) {
        if (Button* b = o->getComponent<Button>(); b != nullptr && b->isActiveAndEnabled()) {
            return b;
        }
    }
    return nullptr;
}

bool UiSystem::holdsButton(int fingerId) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [fingerId](const Press& p) { return p.finger == fingerId && p.button; });
}

bool isPointerOverUi(Vec2 screen) {
    Engine* engine = Engine::tryCurrent();
    const UiSystem* ui = engine ? engine->findSystem<UiSystem>() : nullptr;
    return ui != nullptr && ui->isOverUi(screen);
}

void requestFocus(Button& button) {
    Engine* engine = Engine::tryCurrent();
    if (UiSystem* ui = engine ? engine->findSystem<UiSystem>() : nullptr) {
        ui->requestFocus(button);
    }
}

Button* focusedButton() {
    Engine* engine = Engine::tryCurrent();
    const UiSystem* ui = engine ? engine->findSystem<UiSystem>() : nullptr;
    return ui != nullptr ? ui->focus().focused() : nullptr;
}

} // namespace dw

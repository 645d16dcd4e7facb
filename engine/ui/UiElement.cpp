/*
 * Works out an element's place on the canvas from its object's transform, its size and the nearest
 * enabled canvas above it. The set behind `shown()` is made on first use, because elements enrol
 * in it from their constructor.
 */
#include "engine/ui/UiElement.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace dw {

ActiveSet& UiElement::shownSet() {
    // Never freed: components may outlive any static that is torn down at exit.
    static ActiveSet* set = new ActiveSet;
    return *set;
}

Vec2 UiElement::canvasPosition() const {
    return transform().position().xy();
}

bool UiElement::onTouchControls() const {
    for (const Object* o = &object(); o != nullptr; o = o->parent()) {
        if (const Canvas* c = o->getComponent<Canvas>(); c != nullptr && c->enabled()) {
            return c->touchControls;
        }
    }
    return false;
}

Rect UiElement::canvasRect() const {
    const Vec2 scale = transform().lossyScale();
    const Engine* e = Engine::tryCurrent();
    const float touch = e != nullptr && onTouchControls() ? e->settings().touchSize : 1.0f;
    // The absolute value keeps a mirrored element's rectangle positive: width 100 at scale -2 and
    // touch size 1.5 gives 300, starting 150 left of the centre.
    const float w = size.x * std::fabs(scale.x) * touch;
    const float h = size.y * std::fabs(scale.y) * touch;
    const Vec2 c = canvasPosition();
    return {c.x - w / 2.0f, c.y - h / 2.0f, w, h};
}

} // namespace dw

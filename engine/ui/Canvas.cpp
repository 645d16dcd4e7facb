#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"

namespace dw {

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder)
        .field("touchControls", &Canvas::touchControls)
        .field("pausesGame", &Canvas::pausesGame);
}

void Canvas::OnEnable() {
    if (pausesGame) {
        engine().time().holdPause(this);
    }
}

void Canvas::OnDisable() {
    // Also when the scene goes: the object is switched off before it is removed.
    if (Engine* e = Engine::tryCurrent()) {
        e->time().releasePause(this);
    }
}

bool underPausingCanvas(const Object& object) {
    for (const Object* o = &object; o != nullptr; o = o->parent()) {
        const Canvas* c = o->getComponent<Canvas>();
        if (c != nullptr && c->pausesGame && c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

} // namespace dw

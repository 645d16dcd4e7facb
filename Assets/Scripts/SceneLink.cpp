#include "SceneLink.h"

#include "Buttons.h"

#include "engine/core/Engine.h"

void SceneLink::reflect(dw::TypeBuilder<SceneLink>& t) {
    t.field("scene", &SceneLink::scene).op("Open", &SceneLink::Open);
}

void SceneLink::Open() {
    // Coming back, the menu opens on the button that led here.
    Buttons::RememberFocus();
    dw::engine().scenes().load(scene);
}

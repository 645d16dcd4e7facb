/*
 * Loads the scene held in its `scene` field when `Open` runs.
 */
#include "SceneLink.h"

#include "engine/core/Engine.h"

void SceneLink::reflect(dw::TypeBuilder<SceneLink>& t) {
    t.field("scene", &SceneLink::scene).op("Open", &SceneLink::Open);
}

void SceneLink::Open() {
    dw::engine().scenes().load(scene);
}

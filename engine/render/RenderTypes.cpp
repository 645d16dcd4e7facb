/*
 * Ties render types to string literals, so renaming a class in code leaves its registered name as
 * it was.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"

namespace dw {

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<Camera>("Camera");
    registry.add<TileLayer>("TileLayer");
}

} // namespace dw

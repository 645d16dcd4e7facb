#pragma once

namespace dw {

class TypeRegistry;

/// Registers "SpriteRenderer", "Camera" and "TileLayer".
void registerRenderTypes(TypeRegistry& registry);

} // namespace dw

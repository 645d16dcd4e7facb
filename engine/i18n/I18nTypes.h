#pragma once

namespace dw {

class TypeRegistry;

/// Registers "LocalizedText" and "LocalizedSprite".
void registerI18nTypes(TypeRegistry& registry);

} // namespace dw

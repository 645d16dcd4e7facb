#pragma once

namespace dw {

class TypeRegistry;

/// Registers "Canvas", "Image", "TextLabel" and "Button".
void registerUiTypes(TypeRegistry& registry);

} // namespace dw

#pragma once

namespace dw {

class TypeRegistry;

/// Registers "Animator".
void registerAnimTypes(TypeRegistry& registry);

} // namespace dw

#pragma once

namespace dw {

class TypeRegistry;

/// Registers "Rigidbody2D", "BoxCollider2D", "CapsuleCollider2D" and "CircleCollider2D", and
/// lets layer masks in data name their layers (looked up in the current engine's physics).
void registerPhysicsTypes(TypeRegistry& registry);

} // namespace dw

#pragma once

#include "engine/reflect/Codec.h"

namespace dw {
struct Bounds;
class BoxCollider2D;
class Rigidbody2D;
} // namespace dw

/// The two ground tests every movement component of the heroine makes.
namespace GroundChecks {

/// A box the size of the collider's bounds (trimmed a little on the sides and the top), cast
/// straight down by `distance` against `ground`.
bool boxBelow(const dw::BoxCollider2D& collider, float distance, dw::LayerMask ground);
/// The same, for a collider whose bounds are `bounds`.
bool boxBelow(const dw::Bounds& bounds, float distance, dw::LayerMask ground);

/// A ray 100.1 units straight down from the body, on the default layers. It first switches off,
/// for good, that casts see trigger areas and the collider they start in, so it skips her own.
bool rayBelow(const dw::Rigidbody2D& body);

} // namespace GroundChecks

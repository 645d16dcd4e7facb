#include "GroundChecks.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace GroundChecks {

namespace {
constexpr dw::Vec2 kDown{0.0f, -1.0f};
constexpr float kRayLength = 100.1f;
// Running into a wall or bumping a ceiling sinks her a little into it, and casts report the
// colliders they start in; so the box is trimmed on the sides and the top, or that wall or
// ceiling would pass for ground.
constexpr float kSkinTrim = 3.0f;
} // namespace

bool boxBelow(const dw::BoxCollider2D& collider, float distance, dw::LayerMask ground) {
    return boxBelow(collider.bounds(), distance, ground);
}

bool boxBelow(const dw::Bounds& b, float distance, dw::LayerMask ground) {
    const dw::Vec2 size{std::max(b.size.x - 2.0f * kSkinTrim, kSkinTrim),
                        std::max(b.size.y - kSkinTrim, kSkinTrim)};
    const dw::Vec2 center{b.center.x, b.center.y - b.size.y / 2.0f + size.y / 2.0f};
    return dw::Physics::boxCast(center, size, 0.0f, kDown, distance, ground).has_value();
}

bool rayBelow(const dw::Rigidbody2D& body) {
    dw::Physics::setQueriesHitTriggers(false);
    dw::Physics::setQueriesStartInColliders(false);
    return dw::Physics::raycast(body.position(), kDown, kRayLength).has_value();
}

} // namespace GroundChecks

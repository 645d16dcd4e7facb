/*
 * Ties a collider's life to the physics world and keeps the two in step. Awake fetches the world
 * that the enable, disable and destroy hooks then use without a check, so it has to run first.
 * Setters change the component's own fields and flag its record for rebuilding.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics.h"
#include "engine/physics/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace dw {

Collider2D::~Collider2D() {
    // Still set only if Awake ran and OnDestroy did not, so the world is told here instead.
    if (world_ != nullptr) {
        world_->destroyCollider(*this);
    }
}

void Collider2D::Awake() {
    world_ = &Physics::get().world();
}

void Collider2D::OnEnable() {
    world_->enableCollider(*this);
}

void Collider2D::OnDisable() {
    world_->disableCollider(*this);
}

void Collider2D::OnDestroy() {
    // Removed by code while touching: the other side hears of it now, while both objects still
    // exist. Colliders going with their whole scene report nothing.
    for (const Object* o = &object(); o != nullptr; o = o->parent()) {
        if (o->pendingDestroy()) {
            world_->deliverReports();
            break;
        }
    }
    world_->destroyCollider(*this);
    // Keeps the destructor from destroying the collider in the world a second time.
    world_ = nullptr;
}

void Collider2D::shapeChanged() {
    // Without a record there is nothing to flag, and the new value simply stays in the component.
    if (rec_ != nullptr) {
        rec_->dirty = true;
    }
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setTrigger(bool trigger) {
    trigger_ = trigger;
    shapeChanged();
}

void Collider2D::setOneWay(bool oneWay) {
    oneWay_ = oneWay;
    shapeChanged();
}

void Collider2D::setFriction(float friction) {
    if (!detail::within(friction, Bound::NonNegative)) {
        throw std::invalid_argument("collider on '" + object().name() +
                                    "': friction must not be negative, got " +
                                    std::to_string(friction));
    }
    friction_.value = friction;
    shapeChanged();
}

Bounds Collider2D::bounds() const {
    const Transform& t = transform();
    std::vector<ShapePiece> parts;
    pieces(t.lossyScale(), parts);
    const float angle = t.rotation();
    const Vec2 origin = t.position().xy();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first piece sets all four sides.
    Vec2 lo{inf, inf};
    Vec2 hi{-inf, -inf};
    for (const ShapePiece& p : parts) {
        const Vec2 c = origin + detail::rotated(p.center, angle);
        Vec2 half{p.radius, p.radius};
        if (p.kind == ShapePiece::Kind::Box) {
            const float r = detail::toRadians(angle + p.angle);
            const float cs = std::abs(std::cos(r));
            const float sn = std::abs(std::sin(r));
            // Half extents of the upright box around a turned one: (1, 0.5) at 90 degrees becomes
            // (0.5, 1). Circles skip this because turning does not change them.
            half = {cs * p.halfSize.x + sn * p.halfSize.y, sn * p.halfSize.x + cs * p.halfSize.y};
        }
        lo = {std::min(lo.x, c.x - half.x), std::min(lo.y, c.y - half.y)};
        hi = {std::max(hi.x, c.x + half.x), std::max(hi.y, c.y + half.y)};
    }
    return {(lo + hi) / 2.0f, hi - lo};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The body the world assigned comes first, and the search through the parents serves while
    // there is none.
    if (rec_ != nullptr && rec_->body != nullptr) {
        return rec_->body->rigidbody;
    }
    return object().getComponentInParent<Rigidbody2D>();
}

} // namespace dw

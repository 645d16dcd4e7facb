/*
 * Describes a circle to the physics code as one piece whose centre follows each axis of the scale,
 * while its radius takes a single factor.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace dw {

void CircleCollider2D::setRadius(float radius) {
    if (!detail::within(radius, Bound::Positive)) {
        throw std::invalid_argument("CircleCollider2D on '" + object().name() +
                                    "': radius must be positive, got " + std::to_string(radius));
    }
    radius_.value = radius;
    shapeChanged();
}

void CircleCollider2D::pieces(Vec2 scale, std::vector<ShapePiece>& out) const {
    ShapePiece p;
    p.kind = ShapePiece::Kind::Circle;
    p.center = {offset().x * scale.x, offset().y * scale.y};
    // A circle piece has just one radius, so it cannot become an ellipse. Radius 0.5 under scale
    // (2, -3) gives 1.5, and the absolute values keep a mirrored object's radius from turning
    // negative.
    p.radius = radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    out.push_back(p);
}

void CircleCollider2D::reflect(TypeBuilder<CircleCollider2D>& t) {
    reflectCommon(t);
    t.field("radius", &CircleCollider2D::radius_);
}

} // namespace dw

/*
 * Describes a box to the physics code as a single piece, with the object's scale applied but not
 * its rotation.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace dw {

void BoxCollider2D::setSize(Vec2 size) {
    // Loading from data applies the same test. NaN fails it too, as no comparison with NaN holds.
    if (!detail::within(size, Bound::Positive)) {
        throw std::invalid_argument("BoxCollider2D on '" + object().name() +
                                    "': size must be positive, got " + std::to_string(size.x) +
                                    " x " + std::to_string(size.y));
    }
    size_.value = size;
    shapeChanged();
}

void BoxCollider2D::pieces(Vec2 scale, std::vector<ShapePiece>& out) const {
    ShapePiece p;
    p.kind = ShapePiece::Kind::Box;
    p.center = {offset().x * scale.x, offset().y * scale.y};
    // A mirroring scale moves the offset but must not make the size negative: size 2 x 1 and
    // offset (1, 0) under scale (-2, 3) give centre (-2, 0) and half size (2, 1.5).
    p.halfSize = {std::abs(size().x * scale.x) / 2.0f, std::abs(size().y * scale.y) / 2.0f};
    out.push_back(p);
}

void BoxCollider2D::reflect(TypeBuilder<BoxCollider2D>& t) {
    reflectCommon(t);
    t.field("size", &BoxCollider2D::size_);
}

} // namespace dw

/*
 * Builds a capsule from simpler convex pieces: a box with a circle at each end, or one circle when
 * there is no room for a box. Size and direction may come from data or from setters, and the
 * setters mark the shape as changed.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

namespace dw {

// Must come before `reflect`, which registers a field of this type. A value that is not a string
// equals neither name and so reaches the failure branch, with `out` unwritten.
template <> struct Codec<CapsuleDirection> {
    static void read(const Json& v, CapsuleDirection& out, const FieldContext& ctx) {
        if (v == "Vertical") {
            out = CapsuleDirection::Vertical;
        } else if (v == "Horizontal") {
            out = CapsuleDirection::Horizontal;
        } else {
            ctx.fail("expected \"Vertical\" or \"Horizontal\", got " + v.dump());
        }
    }
};

void CapsuleCollider2D::setSize(Vec2 size) {
    if (!detail::within(size, Bound::Positive)) {
        throw std::invalid_argument("CapsuleCollider2D on '" + object().name() +
                                    "': size must be positive, got " + std::to_string(size.x) +
                                    " x " + std::to_string(size.y));
    }
    size_.value = size;
    shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection direction) {
    direction_ = direction;
    shapeChanged();
}

void CapsuleCollider2D::pieces(Vec2 scale, std::vector<ShapePiece>& out) const {
    const Vec2 center{offset().x * scale.x, offset().y * scale.y};
    const Vec2 size{std::abs(this->size().x * scale.x), std::abs(this->size().y * scale.y)};
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    // The ends are half circles as wide as the cross direction; the box runs between their
    // centres.
    const float radius = (vertical ? size.x : size.y) / 2.0f;
    // Distance from the centre to each end circle's centre. The default 0.5 x 1 gives radius 0.25
    // and half 0.25, so the whole height is 2 * (0.25 + 0.25) = 1.
    const float half = (vertical ? size.y : size.x) / 2.0f - radius;
    ShapePiece end;
    end.kind = ShapePiece::Kind::Circle;
    end.radius = radius;
    // A vertical 2 x 1 has radius 1 and half -0.5, which would be a box of negative height, so one
    // circle of radius 1 stands for it.
    if (half <= 0.0f) {
        end.center = center;
        out.push_back(end);
        return;
    }
    const Vec2 axis = vertical ? Vec2{0.0f, half} : Vec2{half, 0.0f};
    ShapePiece box;
    box.kind = ShapePiece::Kind::Box;
    box.center = center;
    box.halfSize = vertical ? Vec2{radius, half} : Vec2{half, radius};
    out.push_back(box);
    end.center = center - axis;
    out.push_back(end);
    end.center = center + axis;
    out.push_back(end);
}

void CapsuleCollider2D::reflect(TypeBuilder<CapsuleCollider2D>& t) {
    reflectCommon(t);
    t.field("size", &CapsuleCollider2D::size_).field("direction", &CapsuleCollider2D::direction_);
}

} // namespace dw

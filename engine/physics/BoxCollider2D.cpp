#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace dw {

void BoxCollider2D::setSize(Vec2 size) {
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        throw std::invalid_argument("BoxCollider2D on '" + object().name() +
                                    "': size must be positive, got " + std::to_string(size.x) +
                                    " x " + std::to_string(size.y));
    }
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::pieces(Vec2 scale, std::vector<ShapePiece>& out) const {
    ShapePiece p;
    p.kind = ShapePiece::Kind::Box;
    p.center = {offset().x * scale.x, offset().y * scale.y};
    p.halfSize = {std::abs(size_.x * scale.x) / 2.0f, std::abs(size_.y * scale.y) / 2.0f};
    out.push_back(p);
}

} // namespace dw

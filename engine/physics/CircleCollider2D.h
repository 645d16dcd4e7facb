#pragma once

#include "engine/physics/Collider2D.h"

namespace dw {

/// A circle collider around the offset. Under a non-uniform scale the larger factor applies.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    /// Radius before the object's scale; must be positive.
    void setRadius(float radius);

    void pieces(Vec2 scale, std::vector<ShapePiece>& out) const override;

private:
    float radius_ = 0.5f;
};

} // namespace dw

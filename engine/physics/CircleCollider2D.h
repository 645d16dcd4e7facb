#pragma once

#include "engine/physics/Collider2D.h"

namespace dw {

/// A circle collider around the offset. Under a non-uniform scale the larger factor applies.
/// Data fields: "radius" and those of every collider.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_.value; }
    /// Radius before the object's scale; must be positive.
    void setRadius(float radius);

    void pieces(Vec2 scale, std::vector<ShapePiece>& out) const override;

    static void reflect(TypeBuilder<CircleCollider2D>& t);

private:
    Bounded<float, Bound::Positive> radius_{0.5f};
};

} // namespace dw

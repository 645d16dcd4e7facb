#pragma once

#include "engine/physics/Collider2D.h"

namespace dw {

/// A box collider: `size` wide and high around the offset, in the object's units.
/// Data fields: "size" and those of every collider.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_.value; }
    /// Width and height before the object's scale; both must be positive.
    void setSize(Vec2 size);

    void pieces(Vec2 scale, std::vector<ShapePiece>& out) const override;

    static void reflect(TypeBuilder<BoxCollider2D>& t);

private:
    Bounded<Vec2, Bound::Positive> size_{{1.0f, 1.0f}};
};

} // namespace dw

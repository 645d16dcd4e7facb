#pragma once

#include "engine/physics/Collider2D.h"

namespace dw {

/// Which way a capsule's long side runs.
enum class CapsuleDirection { Vertical, Horizontal };

/// A capsule collider: a box of `size` whose two ends along `direction` are half circles. A
/// capsule too short for its ends is a circle as wide as the capsule's cross direction.
/// Data fields: "size", "direction" ("Vertical" or "Horizontal") and those of every collider.
class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_.value; }
    /// Width and height before the object's scale; both must be positive.
    void setSize(Vec2 size);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection direction);

    void pieces(Vec2 scale, std::vector<ShapePiece>& out) const override;

    static void reflect(TypeBuilder<CapsuleCollider2D>& t);

private:
    Bounded<Vec2, Bound::Positive> size_{{0.5f, 1.0f}};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

} // namespace dw

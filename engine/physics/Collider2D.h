#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BoundedField.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <vector>

namespace dw {

class Rigidbody2D;

namespace detail {
class World;
struct ColliderRec;
} // namespace detail

/// An axis-aligned box in the world, world units.
struct Bounds {
    Vec2 center;
    Vec2 size;
    Vec2 min() const { return center - size / 2.0f; }
    Vec2 max() const { return center + size / 2.0f; }
};

/// One convex piece of a collider's shape: a box or a circle, world units and degrees.
struct ShapePiece {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    /// Half width and half height of a box.
    Vec2 halfSize;
    /// Rotation of a box, degrees counter-clockwise.
    float angle = 0.0f;
    /// Radius of a circle.
    float radius = 0.0f;
    bool operator==(const ShapePiece&) const = default;
};

/// Base of the box, circle and capsule colliders. A collider belongs to the body of the nearest
/// Rigidbody2D on its object or an ancestor; without one, to an implicit body that only its
/// object's transform moves. A trigger reports what enters and leaves it and stops nothing.
/// Enabling and disabling take effect at once (a collider switched off while touching reports the
/// exit to the other side); changes of shape, trigger flag or friction at the next physics step.
///
/// Data fields: "offset", "isTrigger", "friction", "oneWay" (and "enabled").
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Centre of the shape relative to the object, in the object's (scaled) units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// Coulomb friction, 0 for none; two colliders rub with the square root of the product, so a
    /// collider with 0 slides along everything (the heroine along walls).
    float friction() const { return friction_.value; }
    void setFriction(float friction);
    /// Solid only for bodies that come down onto it from above: they pass up through it and in
    /// from the sides (a one-way platform). Up is the object's own y axis.
    bool oneWay() const { return oneWay_; }
    void setOneWay(bool oneWay);

    /// The box around the shape in the world now, from the transform (world units).
    Bounds bounds() const;
    /// The Rigidbody2D whose body carries this collider, or nullptr for an implicit body.
    Rigidbody2D* attachedRigidbody() const;
    /// The shape's pieces in the object's frame, the object's lossy scale applied (world units,
    /// not yet rotated or moved).
    virtual void pieces(Vec2 scale, std::vector<ShapePiece>& out) const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Rebuild the shape before the next step.
    void shapeChanged();
    /// The fields every collider reads from data.
    template <class T> static void reflectCommon(TypeBuilder<T>& t) {
        t.field("offset", static_cast<Vec2 T::*>(&Collider2D::offset_))
            .field("isTrigger", static_cast<bool T::*>(&Collider2D::trigger_))
            .field("friction",
                   static_cast<Bounded<float, Bound::NonNegative> T::*>(&Collider2D::friction_))
            .field("oneWay", static_cast<bool T::*>(&Collider2D::oneWay_));
    }

private:
    friend class detail::World;

    detail::World* world_ = nullptr;
    detail::ColliderRec* rec_ = nullptr;
    Vec2 offset_;
    bool trigger_ = false;
    bool oneWay_ = false;
    Bounded<float, Bound::NonNegative> friction_{0.4f};
};

} // namespace dw

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BoundedField.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {

namespace detail {
class World;
struct BodyRec;
} // namespace detail

/// How a body moves: by forces and contacts, by its velocity only, or not at all.
enum class BodyType { Dynamic, Kinematic, Static };

/// Bits of `Rigidbody2D::constraints`.
inline constexpr int kFreezePositionX = 1;
inline constexpr int kFreezePositionY = 2;
inline constexpr int kFreezeRotation = 4;

/// A physics body for its object and the colliders below it (down to the next Rigidbody2D).
/// Code that moves the object's transform teleports the body before the next step; a dynamic or
/// moving kinematic body writes its position back to the transform after each step. Disabling
/// the component takes the body out of the simulation.
///
/// Data fields: "bodyType" ("Dynamic", "Kinematic" or "Static"), "mass", "gravityScale",
/// "linearDrag", "constraints", "canSleep".
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// Bit 1 freezes the x position, bit 2 the y position, bit 4 the rotation; other bits mean
    /// nothing, so -4 freezes the rotation only. Read at each physics step: of several
    /// assignments in one frame the last counts.
    int constraints = 0;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);

    /// The body's position in the world, world units. After code moves the transform this is
    /// still the body's until the next step.
    Vec2 position() const;
    /// Moves the body and its transform at once.
    void setPosition(Vec2 position);
    /// Linear velocity, world units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    /// Multiplies the world's gravity for this body.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// Mass in kilograms; the rotational inertia follows the colliders' shapes.
    float mass() const { return mass_.value; }
    void setMass(float mass);
    /// Linear damping, per second.
    float linearDrag() const { return linearDrag_.value; }
    void setLinearDrag(float drag);
    /// False keeps the body awake for ever (the heroine's, whose contacts must never doze off).
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool canSleep);
    /// False while the body rests asleep.
    bool isAwake() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void reflect(TypeBuilder<Rigidbody2D>& t);

private:
    friend class detail::World;

    detail::World* world_ = nullptr;
    detail::BodyRec* body_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;
    float gravityScale_ = 1.0f;
    Bounded<float, Bound::Positive> mass_{1.0f};
    Bounded<float, Bound::NonNegative> linearDrag_{0.0f};
    bool canSleep_ = true;
};

} // namespace dw

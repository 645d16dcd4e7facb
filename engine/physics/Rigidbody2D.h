#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

namespace detail {
class World;
struct BodyRec;
} // namespace detail

/// How a body moves: by forces and contacts, by its velocity only, or not at all.
enum class BodyType { Dynamic, Kinematic, Static };

/// Constraint bits of `Rigidbody2D::setConstraints`.
inline constexpr int kFreezePositionX = 1;
inline constexpr int kFreezePositionY = 2;
inline constexpr int kFreezeRotation = 4;

/// A physics body for its object and the colliders below it (down to the next Rigidbody2D).
/// Code that moves the object's transform teleports the body before the next step; a dynamic or
/// moving kinematic body writes its position back to the transform after each step. Disabling
/// the component takes the body out of the simulation.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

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
    float mass() const { return mass_; }
    void setMass(float mass);
    /// Linear damping, per second.
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    /// Any int: bit 1 freezes x, bit 2 freezes y, bit 4 freezes the rotation; other bits are
    /// kept and mean nothing. Each assignment replaces the last.
    int constraints() const { return constraints_; }
    void setConstraints(int constraints);
    /// False keeps the body awake for ever (the heroine's).
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool canSleep);
    /// False while the body rests asleep.
    bool isAwake() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::World;

    detail::World* world_ = nullptr;
    detail::BodyRec* body_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    int constraints_ = 0;
    bool canSleep_ = true;
};

} // namespace dw

/*
 * Keeps a body's settings in the component and passes them on to Box2D while a body exists.
 * Setters store the value first and forward it only when body_ is set, so they also work before
 * the body is there. Awake must run before OnEnable or OnDisable, which use world_ unchecked, and
 * OnDestroy ends that use by clearing it.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Physics.h"
#include "engine/physics/World.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace dw {

using detail::fromB2;
using detail::toB2;

// Has to stand before reflect, whose use of the BodyType field needs this specialization. The
// match is exact, so "dynamic" or a number fails.
template <> struct Codec<BodyType> {
    static void read(const Json& v, BodyType& out, const FieldContext& ctx) {
        if (v == "Dynamic") {
            out = BodyType::Dynamic;
        } else if (v == "Kinematic") {
            out = BodyType::Kinematic;
        } else if (v == "Static") {
            out = BodyType::Static;
        } else {
            ctx.fail("expected \"Dynamic\", \"Kinematic\" or \"Static\", got " + v.dump());
        }
    }
};

// Velocity is not among the fields, so data cannot give a body a starting speed.
void Rigidbody2D::reflect(TypeBuilder<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::type_)
        .field("mass", &Rigidbody2D::mass_)
        .field("gravityScale", &Rigidbody2D::gravityScale_)
        .field("linearDrag", &Rigidbody2D::linearDrag_)
        .field("constraints", &Rigidbody2D::constraints)
        .field("canSleep", &Rigidbody2D::canSleep_);
}

// world_ is null if Awake never ran or OnDestroy already did, which keeps the body from being
// destroyed twice.
Rigidbody2D::~Rigidbody2D() {
    // Normally gone in OnDestroy; the object tree may already be half torn down here.
    if (world_ != nullptr) {
        world_->destroyBody(*this, false);
    }
}

// The pointer is borrowed: Physics owns the world, and get() installs it if this is the first use.
void Rigidbody2D::Awake() {
    world_ = &Physics::get().world();
}

void Rigidbody2D::OnEnable() {
    world_->enableBody(*this);
}

void Rigidbody2D::OnDisable() {
    world_->disableBody(*this);
}

void Rigidbody2D::OnDestroy() {
    world_->destroyBody(*this);
    world_ = nullptr;
}

void Rigidbody2D::setBodyType(BodyType type) {
    // Stored first because applyType receives only the body record, not the new type.
    type_ = type;
    if (body_ != nullptr) {
        world_->applyType(*body_);
    }
}

Vec2 Rigidbody2D::position() const {
    return body_ != nullptr ? fromB2(body_->body->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::setPosition(Vec2 position) {
    if (body_ == nullptr) {
        transform().setPosition({position.x, position.y, transform().position().z});
        return;
    }
    // The body is given the very value kept in held, so the two agree exactly. The angle is passed
    // back unchanged, and z survives because the physics has no depth.
    body_->held = toB2(position);
    body_->body->SetTransform(body_->held, body_->body->GetAngle());
    // SetTransform does not wake a sleeping body, which would otherwise stay hanging at its new
    // place.
    if (body_->body->GetType() != b2_staticBody) {
        body_->body->SetAwake(true);
    }
    transform().setPositionSilently({position.x, position.y, transform().position().z});
}

// With a body this is its live velocity, changed by forces and contacts; without one it is the
// stored value.
Vec2 Rigidbody2D::velocity() const {
    return body_ != nullptr ? fromB2(body_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_ != nullptr) {
        // Box2D wakes the body itself for a non-zero velocity, so no SetAwake is needed; zero
        // leaves a sleeper asleep.
        body_->body->SetLinearVelocity(toB2(velocity));
    }
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) {
        body_->body->SetGravityScale(scale);
        // Changing the scale does not wake the body, so a sleeping one would ignore its new
        // gravity.
        body_->body->SetAwake(true);
    }
}

void Rigidbody2D::setMass(float mass) {
    // Checked before anything is stored, so a rejected mass leaves the old one in force.
    if (!detail::within(mass, Bound::Positive)) {
        throw std::invalid_argument("Rigidbody2D on '" + object().name() +
                                    "': mass must be positive, got " + std::to_string(mass));
    }
    mass_.value = mass;
    if (body_ != nullptr) {
        world_->applyMass(*body_);
    }
}

void Rigidbody2D::setLinearDrag(float drag) {
    if (!detail::within(drag, Bound::NonNegative)) {
        throw std::invalid_argument("Rigidbody2D on '" + object().name() +
                                    "': linearDrag must not be negative, got " +
                                    std::to_string(drag));
    }
    linearDrag_.value = drag;
    if (body_ != nullptr) {
        body_->body->SetLinearDamping(drag);
    }
}

void Rigidbody2D::setCanSleep(bool canSleep) {
    canSleep_ = canSleep;
    if (body_ != nullptr) {
        // Forbidding sleep also wakes a body that is already asleep.
        body_->body->SetSleepingAllowed(canSleep);
    }
}

// Also false when there is no body, so false alone does not prove that one is resting.
bool Rigidbody2D::isAwake() const {
    return body_ != nullptr && body_->body->IsAwake();
}

} // namespace dw

#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Physics.h"
#include "engine/physics/World.h"

#include <stdexcept>
#include <string>

namespace dw {

using detail::fromB2;
using detail::toB2;

Rigidbody2D::~Rigidbody2D() {
    // Normally gone in OnDestroy; the object tree may already be half torn down here.
    if (world_ != nullptr) {
        world_->destroyBody(*this, false);
    }
}

void Rigidbody2D::Awake() {
    world_ = &Physics::worldFor(*this);
}

void Rigidbody2D::OnEnable() {
    world_->enableBody(*this);
}

void Rigidbody2D::OnDisable() {
    world_->disableBody(*this);
}

void Rigidbody2D::OnDestroy() {
    world_->destroyBody(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
    type_ = type;
    if (body_ != nullptr) {
        body_->body->SetType(type == BodyType::Dynamic     ? b2_dynamicBody
                             : type == BodyType::Kinematic ? b2_kinematicBody
                                                           : b2_staticBody);
        world_->applyMass(*body_);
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
    body_->held = toB2(position);
    body_->body->SetTransform(body_->held, body_->body->GetAngle());
    if (body_->body->GetType() != b2_staticBody) {
        body_->body->SetAwake(true);
    }
    transform().setPositionSilently({position.x, position.y, transform().position().z});
}

Vec2 Rigidbody2D::velocity() const {
    return body_ != nullptr ? fromB2(body_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_ != nullptr) {
        body_->body->SetLinearVelocity(toB2(velocity));
    }
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) {
        body_->body->SetGravityScale(scale);
        body_->body->SetAwake(true);
    }
}

void Rigidbody2D::setMass(float mass) {
    if (!(mass > 0.0f)) {
        throw std::invalid_argument("Rigidbody2D on '" + object().name() +
                                    "': mass must be positive, got " + std::to_string(mass));
    }
    mass_ = mass;
    if (body_ != nullptr) {
        world_->applyMass(*body_);
    }
}

void Rigidbody2D::setLinearDrag(float drag) {
    if (!(drag >= 0.0f)) {
        throw std::invalid_argument("Rigidbody2D on '" + object().name() +
                                    "': linearDrag must not be negative, got " +
                                    std::to_string(drag));
    }
    linearDrag_ = drag;
    if (body_ != nullptr) {
        body_->body->SetLinearDamping(drag);
    }
}

void Rigidbody2D::setConstraints(int constraints) {
    const int newlyFrozen = constraints & ~constraints_;
    constraints_ = constraints;
    if (body_ == nullptr) {
        return;
    }
    b2Body& b = *body_->body;
    if (newlyFrozen & kFreezePositionX) {
        body_->held.x = b.GetPosition().x;
    }
    if (newlyFrozen & kFreezePositionY) {
        body_->held.y = b.GetPosition().y;
    }
    const bool fixed = (constraints & kFreezeRotation) != 0;
    if (fixed != b.IsFixedRotation()) {
        b.SetFixedRotation(fixed);
        world_->applyMass(*body_);
    }
}

void Rigidbody2D::setCanSleep(bool canSleep) {
    canSleep_ = canSleep;
    if (body_ != nullptr) {
        body_->body->SetSleepingAllowed(canSleep);
    }
}

bool Rigidbody2D::isAwake() const {
    return body_ != nullptr && body_->body->IsAwake();
}

} // namespace dw

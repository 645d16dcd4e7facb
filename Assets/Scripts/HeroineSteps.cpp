#include "HeroineSteps.h"

#include "ControlInput.h"
#include "Data/Score.h"
#include "GroundChecks.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

using DefaultNamespace::Score;

namespace {
constexpr int kState = dw::Animator::stringToHash("state");
} // namespace

void HeroineSteps::attach(dw::Component& owner, const dw::LayerMask& ground, float standDistance) {
    _rb = owner.getComponent<dw::Rigidbody2D>();
    _coll = owner.getComponent<dw::BoxCollider2D>();
    _anim = owner.getComponent<dw::Animator>();
    _ground = &ground;
    _standDistance = standDistance;
}

bool HeroineSteps::isStanding() const {
    return GroundChecks::boxBelow(*_coll, _standDistance, *_ground);
}

bool HeroineSteps::isGrounded() const {
    return GroundChecks::rayBelow(*_rb);
}

bool HeroineSteps::reachesGround() {
    // Each check is a cast: the ray is cast once, after the box, as the checks always ran.
    const bool standing = isStanding();
    const bool grounded = isGrounded();
    if (!standing && !grounded) {
        return false;
    }
    if (grounded) {
        lastGroundedTime = static_cast<float>(ControlInput::gameTime());
    }
    return true;
}

bool HeroineSteps::land(bool left, std::int32_t& state) {
    if (!jumping && !freeFall) {
        return false;
    }
    state = byFacing(left, kAirL, kAirR);
    if (isStanding() || isGrounded()) {
        state = byFacing(left, kLandingL, kLandingR);
        freeFall = false;
        jumping = false;
    }
    return true;
}

void HeroineSteps::accelerate() {
    const double t = ControlInput::gameTime();
    if (lastGroundedTime && static_cast<double>(*lastGroundedTime) + 0.3 > t) {
        _rb->setVelocity({_rb->velocity().x, static_cast<float>(jumpVelocity)});
        jumpVelocity = std::min(jumpVelocity + 50, 900);
        return;
    }
    const double t2 = ControlInput::gameTime();
    if (lastGroundedTime && t2 > static_cast<double>(*lastGroundedTime) + 1.0) {
        canJump = false;
    }
}

void HeroineSteps::takeOff(bool left, bool right, std::int32_t& state) {
    leftThenRight(left, right, kTakeOffL, kTakeOffR, state);
    jumpVelocity = 600;
    jumping = true;
    idle = false;
    running = false;
}

void HeroineSteps::run(bool toLeft, bool& left, bool& right) {
    idle = false;
    running = true;
    right = !toLeft;
    left = toLeft;
    Score::IsMoving = true;
}

void HeroineSteps::pickAnimation(bool left, bool right, std::int32_t& state) {
    if (jumping) {
        state = byFacing(left, kAirL, kAirR);
        idle = false;
        running = false;
    } else if (running) {
        leftThenRight(left, right, kRunL, kRunR, state);
        jumping = false;
        idle = false;
    } else if (idle) {
        Score::IsMoving = false;
        state = byFacing(left, kIdleL, kIdleR);
        running = false;
        jumping = false;
    }
    if (freeFall) {
        leftThenRight(left, right, kAirL, kAirR, state);
    }
}

void HeroineSteps::show(std::int32_t value) const {
    if (_anim != nullptr) {
        _anim->setInteger(kState, value);
    }
}

void HeroineSteps::leftThenRight(bool left, bool right, std::int32_t leftValue,
                                 std::int32_t rightValue, std::int32_t& state) {
    if (left) {
        state = leftValue;
    }
    if (right) {
        state = rightValue;
    }
}

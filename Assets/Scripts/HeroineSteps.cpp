/*
 * Turns movement flags, two ground casts and the rigid body's velocity into jump lift, landing and
 * an animation number. `attach` has to run first, because the ground checks and the lift use its
 * pointers unchecked. The facing and `state` belong to the caller: `land`, `takeOff` and
 * `pickAnimation` write `state`, and nothing reaches the animator until `show`. Inside a
 * `OneWorld` scope the checks may reuse an earlier cast.
 */
#include "HeroineSteps.h"

#include "ControlInput.h"
#include "Data/Score.h"
#include "GroundChecks.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <bit>
#include <cstdint>

using DefaultNamespace::Score;

namespace {
constexpr int kState = dw::Animator::stringToHash("state");
} // namespace

void HeroineSteps::attach(dw::Component& owner, const dw::LayerMask& ground, float standDistance) {
    _rb = owner.getComponent<dw::Rigidbody2D>();
    _coll = owner.getComponent<dw::BoxCollider2D>();
    _anim = owner.getComponent<dw::Animator>();
    // The mask is held by address, so a later change to it counts at the next check, and it must
    // outlive this object; the distance is copied.
    _ground = &ground;
    _standDistance = standDistance;
}

namespace {
// Compares bit patterns, not values: 0.0 and -0.0 differ here, which costs one more cast but never
// reuses a wrong answer.
bool same(dw::Vec2 a, dw::Vec2 b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
} // namespace

bool HeroineSteps::KeptCast::answers(dw::Vec2 a2, dw::Vec2 b2, std::uint32_t mask2, bool triggers2,
                                     bool startIn2) const {
    return kept && same(a, a2) && same(b, b2) && mask == mask2 && triggers == triggers2 &&
           startIn == startIn2;
}

void HeroineSteps::KeptCast::keep(dw::Vec2 a2, dw::Vec2 b2, std::uint32_t mask2, bool triggers2,
                                  bool startIn2, bool hit2) {
    *this = {true, a2, b2, mask2, triggers2, startIn2, hit2};
}

// Both kept casts are dropped on entry, so nothing from an earlier scope is reused. Scopes must
// not nest: the inner one's end switches reuse off for the outer one too.
HeroineSteps::OneWorld::OneWorld(HeroineSteps& steps) : _steps(steps) {
    _steps._oneWorld = true;
    _steps._box = {};
    _steps._ray = {};
}

HeroineSteps::OneWorld::~OneWorld() {
    _steps._oneWorld = false;
}

bool HeroineSteps::isStanding() const {
    if (!_oneWorld) {
        return GroundChecks::boxBelow(*_coll, _standDistance, *_ground);
    }
    const dw::Bounds b = _coll->bounds();
    const bool triggers = dw::Physics::queriesHitTriggers();
    const bool startIn = dw::Physics::queriesStartInColliders();
    // The query switches are part of the key because `isGrounded` turns both off; a box check
    // asked after it may therefore cast again for the same box.
    if (!_box.answers(b.center, b.size, _ground->bits, triggers, startIn)) {
        _box.keep(b.center, b.size, _ground->bits, triggers, startIn,
                  GroundChecks::boxBelow(b, _standDistance, *_ground));
    }
    return _box.hit;
}

bool HeroineSteps::isGrounded() const {
    if (!_oneWorld) {
        return GroundChecks::rayBelow(*_rb);
    }
    const dw::Vec2 from = _rb->position();
    // The origin alone identifies the ray, so the other key parts get the same fixed values in
    // both calls.
    if (!_ray.answers(from, {}, 0, false, false)) {
        _ray.keep(from, {}, 0, false, false, GroundChecks::rayBelow(*_rb));
        return _ray.hit;
    }
    // The ray switches these off as it casts; answered without it, they end the same.
    dw::Physics::setQueriesHitTriggers(false);
    dw::Physics::setQueriesStartInColliders(false);
    return _ray.hit;
}

bool HeroineSteps::reachesGround() {
    // Each check is a cast: the ray is cast once, after the box, as the checks always ran.
    const bool standing = isStanding();
    const bool grounded = isGrounded();
    if (!standing && !grounded) {
        return false;
    }
    // The box alone returns true without a stamp, so the time limits in `accelerate` keep running
    // from the last ray hit.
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
    // The ray is cast only if the box misses. Unlike `reachesGround`, this leaves
    // `lastGroundedTime` alone.
    if (isStanding() || isGrounded()) {
        state = byFacing(left, kLandingL, kLandingR);
        freeFall = false;
        jumping = false;
    }
    return true;
}

void HeroineSteps::accelerate() {
    const double t = ControlInput::gameTime();
    // With a stamp of 10.0, a call at 10.2 lifts, one at 10.5 does nothing and one at 11.1 clears
    // `canJump`. Without a stamp, neither branch acts.
    if (lastGroundedTime && static_cast<double>(*lastGroundedTime) + 0.3 > t) {
        _rb->setVelocity({_rb->velocity().x, static_cast<float>(jumpVelocity)});
        // Raised after use: from 600, successive calls apply 600, 650, 700 and so on, and the
        // seventh applies 900.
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

// Jumping outranks running, and running outranks idle; the chosen branch clears the other two
// flags. Falling is tested last and overrides the result: running left gives 10, then `freeFall`
// makes it 6.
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

// With both flags set the right value wins, as it is written last.
void HeroineSteps::leftThenRight(bool left, bool right, std::int32_t leftValue,
                                 std::int32_t rightValue, std::int32_t& state) {
    if (left) {
        state = leftValue;
    }
    if (right) {
        state = rightValue;
    }
}

#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

#include <cstdint>
#include <optional>

namespace dw {
class Animator;
class BoxCollider2D;
class Component;
class Rigidbody2D;
} // namespace dw

/// What every movement component of the heroine keeps and does the same way: the movement flags,
/// the ground checks, the variable jump, the landing and the choice of her animation value. Each
/// component holds one and calls these steps in its own order; the facing and the animation value
/// stay the component's own, so they are handed in.
class HeroineSteps {
public:
    /// Animation values of the animator int "state" (docs/player.md).
    static constexpr std::int32_t kIdleR = 1, kIdleL = 2;
    static constexpr std::int32_t kTakeOffR = 3, kTakeOffL = 4;
    static constexpr std::int32_t kAirR = 5, kAirL = 6;
    static constexpr std::int32_t kLandingR = 7, kLandingL = 8;
    static constexpr std::int32_t kRunR = 9, kRunL = 10;
    static constexpr std::int32_t kDuckR = -1, kDuckL = -2;

    bool idle = true;
    bool running = false;
    bool jumping = false;
    bool freeFall = false;
    bool canJump = true;
    bool ducking = false;
    /// Game time the ground ray last reached the ground in a frame step.
    std::optional<float> lastGroundedTime;
    /// Upward speed the next `accelerate` applies; 0 until a jump or a release sets 600.
    std::int32_t jumpVelocity = 0;

    /// Takes the body, collider and animator of `owner`'s object; `ground` and `standDistance`
    /// are the layers and the reach of the standing box.
    void attach(dw::Component& owner, const dw::LayerMask& ground, float standDistance);

    bool isStanding() const;
    bool isGrounded() const;
    /// Standing or in the ground ray's reach; a reach by the ray also stamps `lastGroundedTime`.
    bool reachesGround();
    /// A jump or a fall ends on the ground: `state` shows her in the air, or landing where she
    /// stands. False when she was neither jumping nor falling (nothing changed).
    bool land(bool left, std::int32_t& state);
    /// Within 0.3 s of the ground the jump lifts at `jumpVelocity`, 50 more each call up to 900;
    /// a second after the ground the jump gives out until it is let go.
    void accelerate();
    /// The start of a jump: the take-off value, the flags and 600 to lift with.
    void takeOff(bool left, bool right, std::int32_t& state);
    /// Turns her to a side and runs.
    void run(bool toLeft, bool& left, bool& right);
    /// Picks `state` from the flags (the duck is the caller's); it is not shown yet.
    void pickAnimation(bool left, bool right, std::int32_t& state);
    /// Shows a value on her animator.
    void show(std::int32_t value) const;

    static std::int32_t byFacing(bool left, std::int32_t leftValue, std::int32_t rightValue) {
        return left ? leftValue : rightValue;
    }
    /// Left, then right: with neither flag set the previous value stays.
    static void leftThenRight(bool left, bool right, std::int32_t leftValue,
                              std::int32_t rightValue, std::int32_t& state);

    /// While one lives, nothing moves in the world (a component's Update that casts again with
    /// the same box or from the same point): a ground check asked again with the same box, ray
    /// and query switches answers as its cast did, without casting.
    class OneWorld {
    public:
        explicit OneWorld(HeroineSteps& steps);
        ~OneWorld();
        OneWorld(const OneWorld&) = delete;
        OneWorld& operator=(const OneWorld&) = delete;

    private:
        HeroineSteps& _steps;
    };

    dw::Rigidbody2D* body() const { return _rb; }
    dw::Animator* animator() const { return _anim; }

private:
    /// A check's cast and what it was cast from: two points (the box's centre and size, or the
    /// ray's origin) and the query switches.
    struct KeptCast {
        bool kept = false;
        dw::Vec2 a;
        dw::Vec2 b;
        std::uint32_t mask = 0;
        bool triggers = false;
        bool startIn = false;
        bool hit = false;

        bool answers(dw::Vec2 a2, dw::Vec2 b2, std::uint32_t mask2, bool triggers2,
                     bool startIn2) const;
        void keep(dw::Vec2 a2, dw::Vec2 b2, std::uint32_t mask2, bool triggers2, bool startIn2,
                  bool hit2);
    };

    bool _oneWorld = false;
    mutable KeptCast _box;
    mutable KeptCast _ray;
    dw::Rigidbody2D* _rb = nullptr;
    dw::BoxCollider2D* _coll = nullptr;
    dw::Animator* _anim = nullptr;
    const dw::LayerMask* _ground = nullptr;
    float _standDistance = 0.0f;
};

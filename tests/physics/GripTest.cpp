#include "PhysicsFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace phys {
namespace {

/// A body like the heroine's: a slippery box (so she never clings to a wall) and, under it, a
/// narrower grippy box (her soles) with the same bottom.
struct Walker {
    Object* object = nullptr;
    dw::Rigidbody2D* rb = nullptr;
};

class Grip : public PhysicsFixture {
protected:
    Walker walker(Vec2 at) {
        Object& o = object("walker", at);
        auto& rb = body(o);
        rb.constraints = dw::kFreezeRotation;
        rb.setGravityScale(3.0f);
        box(o, {90.0f, 175.0f}).setFriction(0.0f);
        Object& soles = object("soles", {at.x, at.y - 77.5f}, &o);
        box(soles, {80.0f, 20.0f}).setFriction(2.0f);
        return {&o, &rb};
    }
};

// Landing from a jump, the box may take the whole weight; the soles still grip, so she stops.
TEST_F(Grip, ABodyGripsTheGroundWithItsBestColliderAlsoAfterALanding) {
    floor();
    const Walker w = walker({-600.0f, 400.0f});
    w.rb->setVelocity({500.0f, 0.0f});
    frames(90);
    EXPECT_NEAR(w.rb->velocity().x, 0.0f, 1.0f) << "she glides on after landing";
}

// A wall touched by the slippery box alone keeps the box's own friction: falling along it while
// pushing into it, she is not held up.
TEST_F(Grip, AWallTouchedOnlyByTheSlipperyColliderDoesNotHold) {
    Object& wall = object("wall", {100.0f, 0.0f});
    box(wall, {100.0f, 2000.0f});
    const Walker w = walker({0.0f, 500.0f});
    for (int i = 0; i < 30; ++i) {
        w.rb->setVelocity({300.0f, w.rb->velocity().y});
        frames(1);
    }
    EXPECT_LT(w.rb->velocity().y, -800.0f);
}

} // namespace
} // namespace phys

/*
 * Steps simulated bodies a fixed number of frames and compares where they end up, how fast they
 * move and whether they are awake with values worked out by hand. The fixture supplies the scene,
 * the object and body helpers and the frame stepping; each test places its bodies, sets
 * velocities, constraints or friction, advances time and then reads transforms, bodies or collider
 * bounds. The arithmetic rests on 60 frames making one second and on a gravity of 981 units/s², so
 * a change to either shifts most of the expected numbers.
 */
#include "PhysicsFixture.h"

#include <cmath>

namespace phys {
namespace {

TEST_F(PhysicsFixture, GravityPullsInWorldUnits) {
    Object& o = crate("crate", {0.0f, 0.0f});
    frames(60);
    // One second of 981 units/s²; Box2D's integration lands within a frame's worth of it.
    EXPECT_NEAR(o.getComponent<dw::Rigidbody2D>()->velocity().y, -981.0f, 1.0f);
    // The exact fall is 981 / 2 = 490.5. Updating velocity before position in 60 steps gives 981 /
    // 3600 * (60 * 61 / 2), about 498.7, which is why the tolerance is 10 here and 1 for the
    // velocity.
    EXPECT_NEAR(o.transform().position().y, -490.5f, 10.0f);
}

TEST_F(PhysicsFixture, BodiesRestOnTheSurfaceTheDataGives) {
    floor();
    Object& o = crate("crate", {0.0f, 300.0f});
    auto& c = *o.getComponent<dw::BoxCollider2D>();
    frames(120);
    // No gap of Box2D's contact skin: the box sinks at most its slop into the floor.
    EXPECT_NEAR(c.bounds().min().y, 0.0f, 1.0f);
}

// The two ways of moving a body differ in timing: a transform write reaches the body with the next
// frame, while a write through the body shows in the transform at once.
TEST_F(PhysicsFixture, CodeMovesTeleportAndKeepTheVelocity) {
    Object& o = crate("crate", {0.0f, 0.0f});
    auto& rb = *o.getComponent<dw::Rigidbody2D>();
    rb.setGravityScale(0.0f);
    rb.setVelocity({60.0f, 0.0f});
    frames(1);
    o.transform().setPosition({500.0f, 500.0f, 3.0f});
    // Still the result of the first frame, 60 / 60 = 1, because no step has run since the
    // transform was moved.
    EXPECT_NEAR(rb.position().x, 1.0f, 1e-3f);
    frames(1);
    // The step starts from the new place and adds one frame of the kept velocity: 500 + 1 = 501.
    EXPECT_NEAR(o.transform().position().x, 501.0f, 1e-3f);
    EXPECT_NEAR(o.transform().position().y, 500.0f, 1e-3f);
    // The simulation is flat, so writing its result back must leave the depth the code chose
    // alone.
    EXPECT_EQ(o.transform().position().z, 3.0f);
    EXPECT_NEAR(rb.velocity().x, 60.0f, 1e-3f);

    rb.setPosition({-100.0f, 0.0f});
    EXPECT_NEAR(o.transform().position().x, -100.0f, 1e-3f);
    EXPECT_NEAR(rb.position().x, -100.0f, 1e-3f);
}

TEST_F(PhysicsFixture, ADynamicBodyMovesWithTheObjectItIsParentedTo) {
    Object& platform = object("platform", {0.0f, 0.0f});
    box(platform, {400.0f, 40.0f});
    Object& heroine = crate("heroine", {0.0f, 110.0f});
    frames(30);
    // Measured after settling rather than computed, so the later check does not depend on how far
    // the box sinks into the platform.
    const float standing = heroine.transform().position().y;
    heroine.transform().setParent(&platform.transform());
    for (int i = 1; i <= 60; ++i) {
        platform.transform().setPosition(
            {3.0f * static_cast<float>(i), 2.0f * static_cast<float>(i), 0.0f});
        // Stepping after each small move makes the body follow the parent 60 times, while gravity
        // and the contact with the platform act on it as well. The sum is 60 * 3 = 180 across and
        // 60 * 2 = 120 up.
        frames(1);
    }
    EXPECT_NEAR(heroine.transform().position().x, 180.0f, 0.5f);
    EXPECT_NEAR(heroine.transform().position().y, standing + 120.0f, 1.5f);
    // The local position must stay put too, otherwise the body would be sliding on the platform
    // instead of riding it.
    EXPECT_NEAR(heroine.transform().localPosition().x, 0.0f, 0.5f);

    // Detaching keeps the world position, so the platform's jump to 1000 must leave the body at
    // 180.
    heroine.transform().detach();
    platform.transform().setPosition({1000.0f, 120.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(heroine.transform().position().x, 180.0f, 0.5f);
}

// One parameter row: the constraint values written in turn, and which of the three motions must
// still happen afterwards.
struct Freeze {
    const char* name;
    std::vector<int> assignments;
    bool movesX, movesY, turns;
};

class Constraints : public PhysicsFixture, public ::testing::WithParamInterface<Freeze> {};

TEST_P(Constraints, HoldWhatTheirBitsSay) {
    // A box struck off-centre by a heavier one: it slides, falls and turns unless held.
    Object& o = crate("crate", {0.0f, 0.0f}, {50.0f, 50.0f});
    auto& rb = *o.getComponent<dw::Rigidbody2D>();
    // The hammer's right edge is at -60 + 25 = -35 and the crate's left edge at -25, so at 600
    // units/s it closes the gap in about one frame. It spans heights 5 to 25, above the crate's
    // centre, which is what makes the hit turn it.
    Object& hammer = crate("hammer", {-60.0f, 15.0f}, {50.0f, 20.0f});
    auto& h = *hammer.getComponent<dw::Rigidbody2D>();
    h.setGravityScale(0.0f);
    h.setMass(5.0f);
    h.setVelocity({600.0f, 0.0f});
    for (int c : GetParam().assignments) {
        // A write replaces the earlier value instead of adding to it. After 1 and then 4 the crate
        // may slide sideways again and is held against turning alone.
        rb.constraints = c;
    }
    frames(30);
    const dw::Vec3 p = o.transform().position();
    // Both outcomes are checked, held and free. The threshold of 10 lies well under the roughly
    // 123 units an unheld crate falls in 30 frames.
    EXPECT_EQ(std::abs(p.x) > 10.0f, GetParam().movesX) << p.x;
    EXPECT_EQ(std::abs(p.y) > 10.0f, GetParam().movesY) << p.y;
    EXPECT_EQ(std::abs(o.transform().rotation()) > 1.0f, GetParam().turns)
        << o.transform().rotation();
}

// The bits are 1 for x, 2 for y and 4 for rotation. -4 has the two lowest bits clear and bit 4
// set, so it holds rotation and leaves both axes free; the higher bits it also sets must do no
// harm.
INSTANTIATE_TEST_SUITE_P(Bits, Constraints,
                         ::testing::Values(Freeze{"None", {0}, true, true, true},
                                           Freeze{"FreezeX", {1}, false, true, true},
                                           Freeze{"FreezeY", {2}, true, false, true},
                                           Freeze{"FreezeRotation", {4}, true, true, false},
                                           Freeze{"AllButPosition", {-4}, true, true, false},
                                           Freeze{"OneThenFour", {1, 4}, true, true, false},
                                           Freeze{"Everything", {7}, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, FreezingLaterHoldsWhereTheBodyIsThen) {
    Object& o = crate("crate", {0.0f, 0.0f});
    auto& rb = *o.getComponent<dw::Rigidbody2D>();
    rb.setVelocity({120.0f, 0.0f});
    frames(30);
    // Set while the body is sliding and falling, so the freeze has to stop existing motion as well
    // as prevent new motion.
    rb.constraints = dw::kFreezePositionX | dw::kFreezePositionY;
    const dw::Vec3 held = o.transform().position();
    frames(30);
    EXPECT_NEAR(o.transform().position().x, held.x, 1e-3f);
    EXPECT_NEAR(o.transform().position().y, held.y, 1e-3f);
    EXPECT_EQ(rb.velocity().x, 0.0f);
}

TEST_F(PhysicsFixture, MassDecidesWhoPushesWhom) {
    // Head-on and without bounce or friction: they move on together with the light one's
    // momentum shared out.
    Object& a = crate("a", {0.0f, 0.0f}, {50.0f, 50.0f});
    Object& b = crate("b", {200.0f, 0.0f}, {50.0f, 50.0f});
    auto& ra = *a.getComponent<dw::Rigidbody2D>();
    auto& rb = *b.getComponent<dw::Rigidbody2D>();
    for (auto* r : {&ra, &rb}) {
        r->setGravityScale(0.0f);
        // Without rotation the hit stays head-on, and the whole exchange happens along x.
        r->constraints = dw::kFreezeRotation;
    }
    ra.setMass(1.0f);
    rb.setMass(3.0f);
    ra.setVelocity({400.0f, 0.0f});
    frames(60);
    // The momentum before is 1 * 400. Shared by a mass of 1 + 3 it gives 100 for both. The boxes
    // start 150 apart and meet after about 23 frames, which leaves time to settle.
    EXPECT_NEAR(ra.velocity().x, 100.0f, 2.0f);
    EXPECT_NEAR(rb.velocity().x, 100.0f, 2.0f);
}

TEST_F(PhysicsFixture, DragSlowsAndGravityScaleScales) {
    Object& o = crate("crate", {0.0f, 0.0f});
    auto& rb = *o.getComponent<dw::Rigidbody2D>();
    rb.setGravityScale(0.0f);
    rb.setLinearDrag(2.0f);
    rb.setVelocity({600.0f, 0.0f});
    frames(60);
    // Drag divides the velocity by 1 + 2 / 60 in each step, which leaves about 84 after 60 steps.
    // The continuous formula, 600 * e^-2, gives about 81 and would miss the tolerance.
    EXPECT_NEAR(rb.velocity().x, 600.0f * std::pow(1.0f / (1.0f + 2.0f / 60.0f), 60.0f), 1.0f);
    EXPECT_EQ(rb.velocity().y, 0.0f);

    // Drag goes back to 0 first, as it would otherwise hold the falling speed below 2 * 981.
    rb.setLinearDrag(0.0f);
    rb.setGravityScale(2.0f);
    rb.setVelocity({0.0f, 0.0f});
    frames(60);
    EXPECT_NEAR(rb.velocity().y, -2.0f * 981.0f, 2.0f);
}

TEST_F(PhysicsFixture, KinematicBodiesMoveByVelocityAndStaticOnesNot) {
    Object& k = object("kinematic", {0.0f, 0.0f});
    auto& rk = body(k, BodyType::Kinematic);
    box(k, {50.0f, 50.0f});
    Object& s = object("static", {0.0f, 500.0f});
    auto& rs = body(s, BodyType::Static);
    box(s, {50.0f, 50.0f});
    rk.setVelocity({120.0f, 0.0f});
    rs.setVelocity({120.0f, 0.0f});
    frames(60);
    EXPECT_NEAR(k.transform().position().x, 120.0f, 1e-2f);
    // Exactly 0, since gravity does not act on a kinematic body.
    EXPECT_EQ(k.transform().position().y, 0.0f);
    EXPECT_EQ(s.transform().position().x, 0.0f);
    EXPECT_EQ(s.transform().position().y, 500.0f);
}

TEST_F(PhysicsFixture, ABodyThatMayNotSleepStaysAwake) {
    floor();
    // The two crates stand 600 apart because Box2D puts touching bodies to sleep as a group; in
    // contact, the one kept awake would keep the other awake.
    Object& dozer = crate("dozer", {-300.0f, 90.0f});
    Object& heroine = crate("heroine", {300.0f, 90.0f});
    heroine.getComponent<dw::Rigidbody2D>()->setCanSleep(false);
    frames(180);
    EXPECT_FALSE(dozer.getComponent<dw::Rigidbody2D>()->isAwake());
    EXPECT_TRUE(heroine.getComponent<dw::Rigidbody2D>()->isAwake());
}

TEST_F(PhysicsFixture, MovingWhatASleepingBodyRestsOnWakesIt) {
    Object& ground = floor();
    Object& o = crate("crate", {0.0f, 90.0f});
    frames(180);
    // The crate must really be asleep first, or its later fall would not show that moving the
    // ground woke it.
    ASSERT_FALSE(o.getComponent<dw::Rigidbody2D>()->isAwake());
    ground.transform().setPosition({0.0f, -250.0f, 0.0f});
    frames(30);
    // Half a second of free fall covers about 123 units, enough to take the crate from 90 to below
    // 0.
    EXPECT_LT(o.transform().position().y, 0.0f);
}

/// A box pushed into a wall every frame, as the heroine's running does.
class Walls : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(Walls, FrictionDecidesWhetherAPushedBodySticks) {
    Object& wall = object("wall", {100.0f, 0.0f});
    // The wall keeps friction 1 in both runs, so a 0 on the pushed body alone must be enough to
    // let it slide.
    box(wall, {100.0f, 2000.0f}).setFriction(1.0f);
    Object& o = crate("heroine", {0.0f, 0.0f});
    auto& rb = *o.getComponent<dw::Rigidbody2D>();
    rb.constraints = dw::kFreezeRotation;
    o.getComponent<dw::BoxCollider2D>()->setFriction(GetParam());
    for (int i = 0; i < 60; ++i) {
        // Only the sideways speed is renewed. Passing the current y back lets gravity build up the
        // fall between pushes.
        rb.setVelocity({300.0f, rb.velocity().y});
        frames(1);
    }
    // A free fall of one second is about 490 units, so -300 separates sliding from sticking with
    // room on both sides.
    const bool slid = o.transform().position().y < -300.0f;
    EXPECT_EQ(slid, GetParam() == 0.0f) << o.transform().position().y;
}

INSTANTIATE_TEST_SUITE_P(Friction, Walls, ::testing::Values(0.0f, 1.0f));

TEST_F(PhysicsFixture, CollidersFollowScaleAndOffset) {
    Object& parent = object("parent", {0.0f, 0.0f});
    parent.transform().setLocalScale({2.0f, 3.0f});
    // The 100 is a world position in spite of the parent's scale, as the expected centre shows:
    // 100 + 5 * 2 = 110 across and 5 * 3 = 15 up.
    Object& child = object("child", {100.0f, 0.0f}, &parent);
    auto& c = box(child, {10.0f, 20.0f});
    c.setOffset({5.0f, 5.0f});
    EXPECT_NEAR(c.bounds().center.x, 110.0f, 1e-3f);
    EXPECT_NEAR(c.bounds().center.y, 15.0f, 1e-3f);
    EXPECT_NEAR(c.bounds().size.x, 20.0f, 1e-3f);
    EXPECT_NEAR(c.bounds().size.y, 60.0f, 1e-3f);
    // The scaled shape is what others meet.
    Object& o = crate("crate", {110.0f, 200.0f}, {4.0f, 4.0f});
    frames(60);
    // The scaled box reaches up to 15 + 60 / 2 = 45, and the crate's centre rests 2 above that.
    EXPECT_NEAR(o.transform().position().y, 45.0f + 2.0f, 1.0f);
}

TEST_F(PhysicsFixture, CapsulesAreRoundAtTheirEnds) {
    Object& o = object("rock", {0.0f, 0.0f});
    auto& cap = o.addComponent<dw::CapsuleCollider2D>();
    cap.setSize({40.0f, 100.0f});
    EXPECT_NEAR(cap.bounds().size.x, 40.0f, 1e-3f);
    EXPECT_NEAR(cap.bounds().size.y, 100.0f, 1e-3f);
    // A small box dropped on the rounded top slides off it; on a flat top it would stay.
    Object& b = crate("pebble", {10.0f, 200.0f}, {4.0f, 4.0f});
    b.getComponent<dw::BoxCollider2D>()->setFriction(0.0f);
    frames(120);
    EXPECT_LT(b.transform().position().y, 0.0f);

    cap.setDirection(dw::CapsuleDirection::Horizontal);
    cap.setSize({100.0f, 40.0f});
    EXPECT_NEAR(cap.bounds().size.x, 100.0f, 1e-3f);
}

TEST_F(PhysicsFixture, OneWayPlatformsHoldFromAboveOnly) {
    Object& platform = object("platform", {0.0f, 300.0f});
    box(platform, {600.0f, 40.0f}).setOneWay(true);
    // The recorder sits on the platform alone, so contacts with the floor stay out of the log.
    recorder(platform);
    floor();
    Object& jumper = crate("jumper", {0.0f, 90.0f});
    auto& rb = *jumper.getComponent<dw::Rigidbody2D>();
    rb.constraints = dw::kFreezeRotation;
    frames(10);
    // 1200 units/s carries the jumper about 734 units up, far enough to clear the platform and
    // come down on it within the 180 frames.
    rb.setVelocity({0.0f, 1200.0f});
    frames(180);
    // Up through it, then down onto it: its top is at 320.
    EXPECT_NEAR(jumper.getComponent<dw::BoxCollider2D>()->bounds().min().y, 320.0f, 1.0f);
    // One entry means the landing was reported and the passage from below was not.
    EXPECT_EQ(log, (std::vector<std::string>{"platform hit jumper"}));

    // From the side it lets a body through as well.
    Object& runner = crate("runner", {-500.0f, 300.0f}, {50.0f, 30.0f});
    auto& r = *runner.getComponent<dw::Rigidbody2D>();
    r.setGravityScale(0.0f);
    r.setVelocity({600.0f, 0.0f});
    frames(40);
    // Unhindered, the runner covers 600 * 40 / 60 = 400 units and reaches -100. A solid platform,
    // whose left edge is at -300, would stop its centre at about -325.
    EXPECT_GT(runner.transform().position().x, -300.0f);
}

} // namespace
} // namespace phys

/*
 * Casts rays, circles and boxes through a small scene and checks which object they meet, how far
 * away, at what point and with what normal. The tests share a ground whose top is at y = 0 and a
 * heroine box standing on it, so most expected distances can be worked out from those two shapes.
 * Some tests add a wall, a trigger or a second floor, and several switch the query options that
 * decide whether triggers, and colliders a cast starts inside, count as hits.
 */
#include "PhysicsFixture.h"

#include <stdexcept>

namespace phys {
namespace {

using dw::Physics;

/// The heroine standing on ground at y = 0, her centre at (0, 90).
class Casts : public PhysicsFixture {
protected:
    // The ground is built first, following the order of the members below, and the tie test needs
    // it to be the oldest collider. The heroine's box covers x from -50 to 50 and y from 0 to 180.
    Casts() : ground(floor("ground")), heroine(crate("heroine", {0.0f, 90.0f})) {
        ground.setLayer(Physics::layerIndex("Ground"));
        heroine.setLayer(Physics::layerIndex("Player"));
        frames(1);
    }

    /// How the heroine's movement asks whether she stands: her bounds cast 0.1 down.
    bool standing() const {
        // The bounds are read afresh on each call, so the answer follows a setPosition made just
        // before. The mask holds only "Ground", which keeps her own box, on "Player", from being
        // reported.
        const dw::Bounds b = heroine.getComponent<dw::BoxCollider2D>()->bounds();
        return Physics::boxCast(b.center, b.size, 0.0f, {0.0f, -1.0f}, 0.1f,
                                Physics::layerMask({"Ground"}))
            .has_value();
    }

    Object& ground;
    Object& heroine;
};

TEST_F(Casts, ARayReportsTheNearestSurface) {
    // The direction has length 2, yet the distance expected is 300 world units and not 150, so its
    // length must not scale the result.
    const auto hit = Physics::raycast({500.0f, 300.0f}, {0.0f, -2.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &ground);
    EXPECT_EQ(hit->collider, ground.getComponent<dw::Collider2D>());
    EXPECT_NEAR(hit->distance, 300.0f, 0.01f);
    EXPECT_NEAR(hit->point.x, 500.0f, 0.01f);
    EXPECT_NEAR(hit->point.y, 0.0f, 0.01f);
    EXPECT_NEAR(hit->normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    // 299 units end one unit above the ground.
    EXPECT_FALSE(Physics::raycast({500.0f, 300.0f}, {0.0f, -1.0f}, 299.0f));
    EXPECT_FALSE(Physics::raycast({500.0f, 300.0f}, {0.0f, 1.0f}));
}

struct Masked {
    const char* name;
    dw::LayerMask mask;
    bool heroineIgnoresRays;
    const char* expected; // nullptr: no hit
};

// GoogleTest builds a new fixture for each row, so a layer changed in one row does not carry over
// to the next.
class Masks : public Casts, public ::testing::WithParamInterface<Masked> {};

TEST_P(Masks, ChooseTheLayersARaySees) {
    // No frame runs after this change, so the cast must go by the new layer at once.
    if (GetParam().heroineIgnoresRays) {
        heroine.setLayer(dw::kIgnoreRaycastLayer);
    }
    // From y = 500 the ray meets her top at 180 before the ground at 0. The ground is reported
    // only if the mask leaves her out.
    const auto hit =
        Physics::raycast({0.0f, 500.0f}, {0.0f, -1.0f}, dw::kUnlimited, GetParam().mask);
    if (GetParam().expected == nullptr) {
        EXPECT_FALSE(hit);
    } else {
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, Masks,
    ::testing::Values(Masked{"DefaultSeesPlayer", dw::kDefaultRaycastLayers, false, "heroine"},
                      Masked{"DefaultSkipsIgnoreRaycast", dw::kDefaultRaycastLayers, true,
                             "ground"},
                      Masked{"AllSeeIgnoreRaycast", dw::kAllLayers, true, "heroine"},
                      Masked{"GroundOnly", dw::LayerMask{1u << 3}, false, "ground"},
                      Masked{"None", dw::LayerMask{0}, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Casts, SwitchedOffCollidersAreNotHit) {
    ground.getComponent<dw::Collider2D>()->setEnabled(false);
    EXPECT_FALSE(Physics::raycast({500.0f, 300.0f}, {0.0f, -1.0f}));
    // The collider is switched on again first, so that the next miss can come only from the
    // inactive object.
    ground.getComponent<dw::Collider2D>()->setEnabled(true);
    ground.setActive(false);
    EXPECT_FALSE(Physics::raycast({500.0f, 300.0f}, {0.0f, -1.0f}));
}

TEST_F(Casts, TriggerAreasAreHitWhileTheOptionIsOn) {
    // The trigger covers y from 50 to 150, so it lies between the start of the casts and the
    // ground.
    Object& area = object("area", {500.0f, 100.0f});
    box(area, {100.0f, 100.0f}, true);
    frames(1);
    EXPECT_EQ(Physics::raycast({500.0f, 300.0f}, {0.0f, -1.0f})->object, &area);
    EXPECT_EQ(Physics::circleCast({500.0f, 300.0f}, 5.0f, {0.0f, -1.0f})->object, &area);
    Physics::setQueriesHitTriggers(false);
    EXPECT_EQ(Physics::raycast({500.0f, 300.0f}, {0.0f, -1.0f})->object, &ground);
    EXPECT_EQ(Physics::circleCast({500.0f, 300.0f}, 5.0f, {0.0f, -1.0f})->object, &ground);
}

TEST_F(Casts, ARayFromInsideTheHeroineFindsTheGroundOnceTheOptionIsOff) {
    // As her ground check does: from the body's position, 100.1 down, the default layers.
    const Vec2 from = heroine.getComponent<dw::Rigidbody2D>()->position();
    const auto inside = Physics::raycast(from, {0.0f, -1.0f}, 100.1f);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->object, &heroine);
    // A start inside a collider counts as a hit at distance 0, here with a normal that points back
    // against the ray.
    EXPECT_EQ(inside->distance, 0.0f);
    EXPECT_EQ(inside->normal.y, 1.0f);

    Physics::setQueriesStartInColliders(false);
    Physics::setQueriesHitTriggers(false);
    const auto below = Physics::raycast(from, {0.0f, -1.0f}, 100.1f);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->object, &ground);
    EXPECT_NEAR(below->distance, 90.0f, 1.0f);
    // Casting upwards, her own box must be left out entirely, not met from the inside on the way
    // out.
    EXPECT_FALSE(Physics::circleCast(from, 10.0f, {0.0f, 1.0f}, 1000.0f));
}

TEST_F(Casts, HerBoundsCastFindsTheGroundSheStandsOn) {
    Physics::setQueriesStartInColliders(false);
    EXPECT_TRUE(standing());
    frames(60);
    // Resting, she sinks by Box2D's slop into the ground: touching, not starting inside.
    EXPECT_TRUE(standing());
    auto& rb = *heroine.getComponent<dw::Rigidbody2D>();
    // Her bottom is now 0.05 above the ground, within the 0.1 reach of the cast; at 91 the gap is
    // a whole unit.
    rb.setPosition({0.0f, 90.05f});
    EXPECT_TRUE(standing());
    rb.setPosition({0.0f, 91.0f});
    EXPECT_FALSE(standing());
    Physics::setQueriesStartInColliders(true);
    // Her bottom is now at -30, so the cast starts well inside the ground and finds it only while
    // the option is on.
    rb.setPosition({0.0f, 60.0f});
    EXPECT_TRUE(standing());
    Physics::setQueriesStartInColliders(false);
    EXPECT_FALSE(standing());
}

TEST_F(Casts, AWallAtHerSideIsNoGround) {
    Physics::setQueriesStartInColliders(false);
    // The wall covers x from 50 to 150 and y from 800 to 1200, so at (0, 1000) her right side just
    // touches it and the floor is far out of reach.
    Object& wall = object("wall", {100.0f, 1000.0f});
    wall.setLayer(Physics::layerIndex("Ground"));
    box(wall, {100.0f, 400.0f});
    auto& rb = *heroine.getComponent<dw::Rigidbody2D>();
    rb.setPosition({0.0f, 1000.0f});
    frames(1);
    EXPECT_FALSE(standing());
    const dw::Bounds b = heroine.getComponent<dw::BoxCollider2D>()->bounds();
    // This cast has no mask, so it is the option switched off above that keeps her own box out of
    // the result.
    const auto side = Physics::boxCast(b.center, b.size, 0.0f, {1.0f, 0.0f}, 0.1f);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->object, &wall);
    EXPECT_NEAR(side->distance, 0.0f, 0.01f);
    EXPECT_NEAR(side->normal.x, -1.0f, 1e-3f);
}

TEST_F(Casts, ShapeCastsReportPointNormalAndDistance) {
    const auto circle = Physics::circleCast({300.0f, 100.0f}, 10.0f, {-1.0f, 0.0f}, 1000.0f);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->object, &heroine);
    // From x = 300 to her side at 50 is 250, less the radius of 10. The point lies on her surface,
    // not at the circle's centre.
    EXPECT_NEAR(circle->distance, 240.0f, 0.05f);
    EXPECT_NEAR(circle->point.x, 50.0f, 0.05f);
    EXPECT_NEAR(circle->point.y, 100.0f, 0.05f);
    EXPECT_NEAR(circle->normal.x, 1.0f, 1e-3f);

    // A box turned 45 degrees meets the ground with its corner.
    const float half = 50.0f * std::sqrt(2.0f);
    // Half the diagonal of the box is about 70.7, so it travels about 129.3 before its corner
    // touches.
    const auto corner = Physics::boxCast({500.0f, 200.0f}, {100.0f, 100.0f}, 45.0f, {0.0f, -1.0f});
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->object, &ground);
    // The corner is rounded by Box2D's skin of one unit.
    EXPECT_NEAR(corner->distance, 200.0f - half, 0.5f);
    EXPECT_NEAR(corner->point.x, 500.0f, 0.05f);
}

TEST_F(Casts, EqualDistancesGoToTheOlderCollider) {
    // Its top is at y = 0 like the ground's, so the first ray meets both at 300. The second starts
    // inside both, a tie at distance 0.
    Object& younger = object("younger", {500.0f, -50.0f});
    box(younger, {200.0f, 100.0f});
    frames(1);
    EXPECT_EQ(Physics::raycast({500.0f, 300.0f}, {0.0f, -1.0f})->object, &ground);
    Physics::setQueriesStartInColliders(true);
    EXPECT_EQ(Physics::raycast({500.0f, -10.0f}, {0.0f, -1.0f})->object, &ground);
}

// Casts measure only the colliders whose own box their path comes near: at the ground's end
// (x = 1000, top y = 0) a cast meets it up to its very edge and misses it just past.
TEST_F(Casts, CastsAtTheEdgeOfAColliderMeetItUpToItsSurface) {
    EXPECT_TRUE(Physics::raycast({1000.0f, 300.0f}, {0.0f, -1.0f}, 400.0f));
    EXPECT_FALSE(Physics::raycast({1000.01f, 300.0f}, {0.0f, -1.0f}, 400.0f));
    // A box whose path ends where the ground begins, and one a unit short.
    const auto reaching =
        Physics::boxCast({500.0f, 61.0f}, {20.0f, 20.0f}, 0.0f, {0.0f, -1.0f}, 51.0f);
    ASSERT_TRUE(reaching);
    EXPECT_NEAR(reaching->distance, 51.0f, 0.05f);
    EXPECT_FALSE(Physics::boxCast({500.0f, 61.0f}, {20.0f, 20.0f}, 0.0f, {0.0f, -1.0f}, 50.0f));
    // Sideways at the ground's corner: the box's lower edge level with its top, then above it.
    EXPECT_TRUE(Physics::boxCast({1100.0f, 10.0f}, {20.0f, 20.0f}, 0.0f, {-1.0f, 0.0f}, 500.0f));
    // The lower edge is at 0.5, just over the ground. The reach is not what stops it: the gap
    // sideways is 90 and the cast goes 500.
    EXPECT_FALSE(Physics::boxCast({1100.0f, 10.5f}, {20.0f, 20.0f}, 0.0f, {-1.0f, 0.0f}, 500.0f));
}

TEST_F(Casts, BadArgumentsAreRefused) {
    EXPECT_THROW(Physics::raycast({0.0f, 0.0f}, {0.0f, 0.0f}), std::invalid_argument);
    EXPECT_THROW(Physics::raycast({0.0f, 0.0f}, {0.0f, 1.0f}, -1.0f), std::invalid_argument);
    EXPECT_THROW(Physics::boxCast({0.0f, 0.0f}, {0.0f, 1.0f}, 0.0f, {0.0f, 1.0f}),
                 std::invalid_argument);
    EXPECT_THROW(Physics::circleCast({0.0f, 0.0f}, -1.0f, {0.0f, 1.0f}), std::invalid_argument);
    // One unknown name is enough to refuse the whole mask, even beside a known one.
    EXPECT_THROW(Physics::layerMask({"Ground", "Lava"}), std::invalid_argument);
    // Distance 0 asks only what the cast starts in.
    EXPECT_EQ(Physics::raycast({0.0f, 90.0f}, {1.0f, 0.0f}, 0.0f)->object, &heroine);
    // The start is above her top at 180, so it lies inside nothing.
    EXPECT_FALSE(Physics::raycast({0.0f, 300.0f}, {1.0f, 0.0f}, 0.0f));
}

} // namespace
} // namespace phys

#include "HeroineSteps.h"
#include "PlayerWorld.h"

namespace {

class GroundCheck : public ::testing::Test, public PlayerWorld {
protected:
    void SetUp() override {
        addYuri(Pair::Keyboard);
        run(10);
        steps.attach(*body, ground, 1.0f);
    }

    dw::LayerMask ground = dw::Physics::layerMask({"Ground"});
    HeroineSteps steps;
};

} // namespace

// Within one Update a check asked again answers from its first cast, as long as she is where
// she was: moved, she is asked about again, off the ground and back on it.
TEST_F(GroundCheck, WithinOneUpdateAMoveIsSeenAtOnce) {
    const HeroineSteps::OneWorld oneWorld(steps);
    ASSERT_TRUE(steps.isStanding());
    ASSERT_TRUE(steps.isGrounded());
    const dw::Vec2 rest = body->position();
    body->setPosition({rest.x, rest.y + 500.0f});
    EXPECT_FALSE(steps.isStanding());
    EXPECT_FALSE(steps.isGrounded());
    body->setPosition(rest);
    EXPECT_TRUE(steps.isStanding());
    EXPECT_TRUE(steps.isGrounded());
}

// The ray switches off, for good, that casts see triggers and the collider they start in; an
// answer kept from it leaves them so too.
TEST_F(GroundCheck, AKeptAnswerLeavesTheQuerySwitchesAsTheRayDoes) {
    const HeroineSteps::OneWorld oneWorld(steps);
    ASSERT_TRUE(steps.isGrounded());
    dw::Physics::setQueriesHitTriggers(true);
    dw::Physics::setQueriesStartInColliders(true);
    EXPECT_TRUE(steps.isGrounded());
    EXPECT_FALSE(dw::Physics::queriesHitTriggers());
    EXPECT_FALSE(dw::Physics::queriesStartInColliders());
}

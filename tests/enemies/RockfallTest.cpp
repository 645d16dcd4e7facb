#include "EnemyFixture.h"

#include "FallingRock.h"
#include "Rumble.h"

#include "engine/camera/CameraRig.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace enemies {
namespace {

/// Three rocks high above a trigger, each landing on the floor below it; a crate drops into
/// the trigger in the first frames.
const char* kRockfall = R"([
  {"name": "floor", "layer": 3, "position": [0, -50], "components": [{"type": "BoxCollider2D", "size": [4000, 100]}]},
  {"name": "landing", "children": [{"name": "a", "position": [-200, 30]}, {"name": "b", "position": [0, 30]}, {"name": "c", "position": [200, 30]}]},
  {"prefab": "Rock", "name": "rock a", "position": [-200, 900], "set": {"FallingRock": {"targetposition": "landing/a", "originalPosition": [-200, 900]}}},
  {"prefab": "Rock", "name": "rock b", "position": [0, 1000], "set": {"FallingRock": {"targetposition": "landing/b", "originalPosition": [0, 1000]}}},
  {"prefab": "Rock", "name": "rock c", "position": [200, 1100], "set": {"FallingRock": {"targetposition": "landing/c", "originalPosition": [200, 1100]}}},
  {"prefab": "RockfallTrigger", "position": [0, 100],
   "set": {"RockfallTrigger": {"rocks": ["rock a", "rock b", "rock c"]}, "BoxCollider2D": {"size": [200, 100]}}},
  {"name": "crate", "position": [0, 400], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [50, 50]}]}
])";

TEST_F(EnemyFixture, ARockfallDropsItsWholeSetOnceWithOneShake) {
    build(kRockfall);
    auto& rock = get<FallingRock>("rock b");
    int shakes = 0;
    bool sawFalling = false;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        shakes = std::max(shakes, static_cast<int>(dw::cameraRig().runningImpulses()));
        sawFalling = sawFalling || get<dw::SpriteRenderer>("rock b").enabled();
    }
    EXPECT_EQ(shakes, 1);
    // The shake is felt too, once, as a long rumble.
    EXPECT_EQ(input->rumbleCount(), 1);
    EXPECT_EQ(input->lastRumble().milliseconds, Rumble::kShakeMs);
    EXPECT_TRUE(sawFalling);
    EXPECT_FALSE(get<dw::BoxCollider2D>("rockfall trigger").enabled());
    for (const char* name : {"rock a", "rock b", "rock c"}) {
        const std::string path = name;
        EXPECT_TRUE(get<FallingRock>(path).hasFallen) << name;
        EXPECT_FALSE(get<FallingRock>(path).enabled()) << name;
        EXPECT_FALSE(get<dw::SpriteRenderer>(path).enabled()) << name;
        EXPECT_FALSE(get<dw::CapsuleCollider2D>(path).enabled()) << name;
    }
    // Back where it started, ready, and heard once each.
    EXPECT_EQ(where("rock b"), (dw::Vec2{0.0f, 1000.0f}));
    EXPECT_EQ(audio->plays["rumble"], 3);

    // The trigger holds its landed rocks: enabled again, one goes off in the next frame.
    rock.setEnabled(true);
    frames(1);
    EXPECT_FALSE(rock.enabled());
}

// The rock stands 3 units from its spot, which already counts as landed. This scene has no
// trigger, so the test enables the rock itself.
TEST_F(EnemyFixture, ARockAlreadyAtItsLandingPointNeverShowsNorRumbles) {
    build(R"([{"name": "spot", "position": [0, 0]},
              {"prefab": "Rock", "position": [3, 0], "set": {"FallingRock": {"targetposition": "spot", "originalPosition": [0, 800]}}}])");
    auto& rock = get<FallingRock>("rock");
    rock.setEnabled(true);
    frames(1);
    EXPECT_TRUE(rock.hasFallen);
    EXPECT_FALSE(get<dw::SpriteRenderer>("rock").enabled());
    // The return to the original position happens in the same frame, although the rock never fell.
    EXPECT_EQ(where("rock"), (dw::Vec2{0.0f, 800.0f}));
    EXPECT_EQ(audio->plays["rumble"], 0);
}

// Her hit circles reach 155 units in front of her, her body 45: a swing at an area out of her
// reach drops nothing, walking into it drops the rocks.
TEST_F(EnemyFixture, HerSwingDoesNotSetOffARockfallHerBodyDoes) {
    build(R"([
      {"name": "floor", "layer": 3, "position": [0, -50], "components": [{"type": "BoxCollider2D", "size": [4000, 100]}]},
      {"name": "landing", "position": [130, 30]},
      {"prefab": "Rock", "name": "rock", "position": [130, 900], "set": {"FallingRock": {"targetposition": "landing", "originalPosition": [130, 900]}}},
      {"prefab": "RockfallTrigger", "position": [130, 90],
       "set": {"RockfallTrigger": {"rocks": ["rock"]}, "BoxCollider2D": {"size": [40, 100]}}},
      {"prefab": "Yuri", "position": [0, 90]}
    ])");
    play("30 down x\n31 up x\n120 down d\n160 up d\n400 quit\n");
    frames(110);
    EXPECT_EQ(audio->plays["swing"], 1);
    EXPECT_EQ(audio->plays["rumble"], 0) << "the swing set the rockfall off";
    EXPECT_TRUE(get<dw::BoxCollider2D>("rockfall trigger").enabled());
    frames(60);
    EXPECT_EQ(audio->plays["rumble"], 1);
    EXPECT_FALSE(get<dw::BoxCollider2D>("rockfall trigger").enabled());
}

} // namespace
} // namespace enemies

#include "EnemyFixture.h"

#include "BossSidekick.h"
#include "BossSpiderMovement.h"
#include "EnemyMovement.h"
#include "FallingRock.h"
#include "Rumble.h"
#include "SpiderFall.h"

#include <vector>

namespace enemies {
namespace {

/// The boss from its prefab on a short patrol, its four strike spots near and a rock for each.
const char* kBoss = R"([
  {"name": "patrol", "children": [{"name": "a", "position": [-100, 100]}, {"name": "b", "position": [100, 100]}]},
  {"name": "spots", "children": [{"name": "0", "position": [-300, 100]}, {"name": "1", "position": [-100, 100]},
                                 {"name": "2", "position": [100, 100]}, {"name": "3", "position": [300, 100]}]},
  {"name": "ground", "children": [{"name": "0", "position": [-300, 0]}, {"name": "1", "position": [-100, 0]},
                                  {"name": "2", "position": [100, 0]}, {"name": "3", "position": [300, 0]}]},
  {"name": "rocks", "children": [
    {"prefab": "Rock", "name": "r0", "position": [-300, 800], "set": {"FallingRock": {"targetposition": "ground/0", "originalPosition": [-300, 800]}}},
    {"prefab": "Rock", "name": "r1", "position": [-100, 800], "set": {"FallingRock": {"targetposition": "ground/1", "originalPosition": [-100, 800]}}},
    {"prefab": "Rock", "name": "r2", "position": [100, 800], "set": {"FallingRock": {"targetposition": "ground/2", "originalPosition": [100, 800]}}},
    {"prefab": "Rock", "name": "r3", "position": [300, 800], "set": {"FallingRock": {"targetposition": "ground/3", "originalPosition": [300, 800]}}}]},
  {"name": "web"}, {"name": "left"}, {"name": "right"},
  {"prefab": "BossSpider", "position": [0, 100],
   "set": {"EnemyMovement": {"waypoints": ["patrol/a", "patrol/b"]},
           "EmmaMovement": {"waypoints": ["spots/0", "spots/1", "spots/2", "spots/3"],
                            "rocks": ["rocks/r0", "rocks/r1", "rocks/r2", "rocks/r3"]},
           "SpiderFall": {"web": "web", "leftSpidies": "left", "rightSpidies": "right"}}}
])";

TEST_F(EnemyFixture, TheBossAlternatesPatrolAndStrikesAtANewSpotEachTimeDroppingItsRock) {
    build(kBoss);
    auto& patrol = get<EnemyMovement>("boss spider");
    auto& run = get<EmmaMovement>("boss spider");
    std::vector<int> spots;
    std::vector<int> dropped;
    bool wasRunning = false;
    for (int i = 0; i < 60 * 60 && spots.size() < 8; ++i) {
        frames(1);
        ASSERT_NE(patrol.enabled(), run.enabled()) << "frame " << i;
        for (int k = 0; k < 4; ++k) {
            auto& rock = get<FallingRock>("rocks/r" + std::to_string(k));
            if (rock.enabled() && (dropped.empty() || dropped.back() != k)) {
                dropped.push_back(k);
            }
        }
        if (wasRunning && !run.enabled()) {
            spots.push_back(run.previousWaypointIndex());
        }
        wasRunning = run.enabled();
    }
    ASSERT_GE(spots.size(), 4u);
    // Every strike shakes the cave and is felt as a long rumble.
    EXPECT_GE(input->rumbleCount(), static_cast<int>(spots.size()) - 1);
    EXPECT_LE(input->rumbleCount(), static_cast<int>(spots.size()) + 1);
    EXPECT_EQ(input->lastRumble().milliseconds, Rumble::kShakeMs);
    EXPECT_NE(spots.front(), 0);
    for (std::size_t i = 1; i < spots.size(); ++i) {
        EXPECT_NE(spots[i], spots[i - 1]);
    }
    // The rock that falls is the one of the spot just struck.
    ASSERT_GE(dropped.size(), spots.size() - 1);
    for (std::size_t i = 0; i + 1 < spots.size(); ++i) {
        EXPECT_EQ(dropped[i], spots[i]);
    }
}

TEST_F(EnemyFixture, ADownedBossIgnoresItsLateStrikeEvents) {
    build(kBoss);
    frames(2);
    auto& run = get<EmmaMovement>("boss spider");
    run.setEnabled(false);
    get<EnemyMovement>("boss spider").setEnabled(false);
    run.Attack();
    run.Walk();
    frames(1);
    EXPECT_FALSE(get<EnemyMovement>("boss spider").enabled());
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(get<FallingRock>("rocks/r" + std::to_string(k)).enabled());
    }
}

/// The boss up on its web (y = 700) over four spots on the floor, its five health parts, and a
/// sidekick patrolling the floor.
const char* kHighBoss = R"([
  {"name": "floor", "layer": 3, "position": [0, -40], "components": [{"type": "BoxCollider2D", "size": [4000, 80]}]},
  {"name": "patrol", "children": [{"name": "a", "position": [-600, 700]}, {"name": "b", "position": [600, 700]}]},
  {"name": "spots", "children": [{"name": "0", "position": [-600, 150]}, {"name": "1", "position": [-200, 150]},
                                 {"name": "2", "position": [200, 150]}, {"name": "3", "position": [600, 150]}]},
  {"name": "ground", "children": [{"name": "0", "position": [-600, 0]}, {"name": "1", "position": [-200, 0]},
                                  {"name": "2", "position": [200, 0]}, {"name": "3", "position": [600, 0]}]},
  {"name": "rocks", "children": [
    {"prefab": "Rock", "name": "r0", "position": [-600, 900], "set": {"FallingRock": {"targetposition": "ground/0", "originalPosition": [-600, 900]}}},
    {"prefab": "Rock", "name": "r1", "position": [-200, 900], "set": {"FallingRock": {"targetposition": "ground/1", "originalPosition": [-200, 900]}}},
    {"prefab": "Rock", "name": "r2", "position": [200, 900], "set": {"FallingRock": {"targetposition": "ground/2", "originalPosition": [200, 900]}}},
    {"prefab": "Rock", "name": "r3", "position": [600, 900], "set": {"FallingRock": {"targetposition": "ground/3", "originalPosition": [600, 900]}}}]},
  {"name": "parts", "children": [{"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"}, {"name": "5"}]},
  {"name": "web"}, {"name": "left"}, {"name": "right"},
  {"prefab": "BossSpider", "position": [600, 700],
   "set": {"EnemyMovement": {"waypoints": ["patrol/a", "patrol/b"]},
           "EmmaMovement": {"waypoints": ["spots/0", "spots/1", "spots/2", "spots/3"],
                            "rocks": ["rocks/r0", "rocks/r1", "rocks/r2", "rocks/r3"],
                            "healthParts": ["parts/1", "parts/2", "parts/3", "parts/4", "parts/5"],
                            "hitsPerVisit": 2},
           "SpiderFall": {"web": "web", "leftSpidies": "left", "rightSpidies": "right"}}},
  {"name": "home", "position": [-900, 900]},
  {"name": "run", "children": [{"name": "a", "position": [-900, 40]}, {"name": "b", "position": [-800, 40]}]},
  {"name": "beat", "children": [{"name": "a", "position": [-800, 40]}, {"name": "b", "position": [0, 40]}]},
  {"prefab": "Sidekick", "position": [-900, 900],
   "set": {"BossSidekick": {"waypoints": ["run/a", "run/b"], "coolTransform": "home", "queue": 1},
           "EnemyMovement": {"waypoints": ["beat/a", "beat/b"]}}}
])";

// It dives where she can see it coming: along its web until it hangs over the spot, then
// straight down; and after the strike it climbs straight up, its legs clear of her as she runs.
TEST_F(EnemyFixture, TheBossDropsStraightOntoItsSpotAndClimbsStraightBackUp) {
    build(kHighBoss);
    auto& run = get<EmmaMovement>("boss spider");
    int dives = 0;
    int climbs = 0;
    dw::Vec2 struck{};
    bool wasRunning = false;
    for (int i = 0; i < 60 * 60 && climbs < 3; ++i) {
        frames(1);
        const dw::Vec2 boss = where("boss spider");
        if (run.enabled() && run.currentState == EmmaMovement::State::walk && boss.y < 695.0f) {
            const dw::Object* spot = run.target();
            ASSERT_NE(spot, nullptr);
            EXPECT_NEAR(boss.x, spot->transform().position().x, 1.0f) << "frame " << i;
            dives += spot->transform().position().y == boss.y ? 1 : 0;
        }
        if (wasRunning && !run.enabled()) {
            struck = boss;
            ++climbs;
        }
        if (!run.enabled() && climbs > 0 && boss.y < 695.0f) {
            EXPECT_NEAR(boss.x, struck.x, 1.0f) << "frame " << i;
        }
        wasRunning = run.enabled();
    }
    EXPECT_GE(dives, 3);
    EXPECT_EQ(climbs, 3);
}

// Two hits in one run and it flees back to its web without its strike: no rock falls on her.
TEST_F(EnemyFixture, HitTwiceInOneRunTheBossFleesWithoutStriking) {
    build(kHighBoss);
    auto& run = get<EmmaMovement>("boss spider");
    for (int i = 0;
         i < 60 * 30 && !(run.enabled() && run.currentState == EmmaMovement::State::threaten);
         ++i) {
        frames(1);
    }
    ASSERT_EQ(run.currentState, EmmaMovement::State::threaten);
    at("parts/1").destroy();
    frames(1);
    EXPECT_TRUE(run.enabled()) << "one hit: it stays";
    at("parts/2").destroy();
    frames(2);
    EXPECT_FALSE(run.enabled());
    EXPECT_TRUE(get<EnemyMovement>("boss spider").enabled());
    frames(60);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(get<FallingRock>("rocks/r" + std::to_string(k)).enabled());
    }
}

// Its queen down, a sidekick stops patrolling, hurts no more and goes home to stay; the queen's
// thread snaps as she falls.
TEST_F(EnemyFixture, WhenTheBossFallsItsSidekicksGiveUp) {
    build(kHighBoss);
    frames(420);
    ASSERT_TRUE(get<EnemyMovement>("sidekick").enabled()) << "the sidekick patrols";
    get<EnemyMovement>("boss spider").setEnabled(false);
    get<EmmaMovement>("boss spider").setEnabled(false);
    auto& fall = get<SpiderFall>("boss spider");
    const dw::ObjectRef thread = at("boss spider/thread").ref();
    fall.setEnabled(true);
    fall.ParentParent();
    frames(1);
    EXPECT_TRUE(thread.isDestroyed());
    EXPECT_FALSE(get<EnemyMovement>("sidekick").enabled());
    EXPECT_EQ(at("sidekick").tag(), "Untagged");
    // Home the way it came: back along the floor, then straight up its run, never cutting across
    // (in the fight it waits on a ledge, and a short cut would go through the rock).
    float offRoute = 0.0f;
    for (int i = 0; i < 300; ++i) {
        frames(1);
        const dw::Vec2 p = where("sidekick");
        if (p.y > 60.0f) {
            offRoute = std::max(offRoute, std::abs(p.x + 900.0f));
        }
    }
    EXPECT_LT(offRoute, 1.0f);
    EXPECT_EQ(where("sidekick"), (dw::Vec2{-900.0f, 900.0f}));
    EXPECT_EQ(at("sidekick").tag(), "Untagged");
    EXPECT_TRUE(get<BossSidekick>("sidekick").givenUp());
}

} // namespace
} // namespace enemies

#include "EnemyFixture.h"

#include "BossSpiderMovement.h"
#include "EnemyMovement.h"
#include "FallingRock.h"
#include "Rumble.h"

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

} // namespace
} // namespace enemies

/*
 * Knocks down each kind of spider, steps the game frame by frame and checks what is left of it: an
 * ordinary spider and the boss are destroyed, while a nest spider and a sidekick return to their
 * starting places. The tests first switch off the movement component, then start the fall through
 * knockDown. Score's static Spiders and Queue carry the recorded kills and the sidekicks' turn,
 * and some tests set them directly. Frame counts are reckoned at 60 to the second.
 */
#include "EnemyFixture.h"

#include "BossSidekick.h"
#include "BossSpiderMovement.h"
#include "EnemyMovement.h"
#include "NestSpider.h"
#include "SpiderFall.h"

#include "engine/camera/CameraRig.h"
#include "engine/physics/BoxCollider2D.h"

#include <fstream>
#include <sstream>

namespace enemies {
namespace {

using DefaultNamespace::Score;

// A file that cannot be opened gives an empty string, so a missing save shows up as a failed
// search for the id, not as an exception.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// One spider of each kind, from the game's prefabs, over a floor whose top is at y = 0.
const char* kSpiders = R"([
  {"name": "floor", "layer": 3, "position": [1500, -40],
   "components": [{"type": "BoxCollider2D", "size": [4000, 80]}]},
  {"name": "route", "children": [{"name": "a", "position": [400, 40]}, {"name": "b", "position": [-400, 40]}]},
  {"prefab": "Spider", "position": [0, 40],
   "set": {"EnemyMovement": {"waypoints": ["route/a", "route/b"]}, "SpiderId": {"id": 2003}}},
  {"name": "nest route", "children": [{"name": "a", "position": [1400, 40]}, {"name": "b", "position": [1800, 40]}]},
  {"prefab": "NestSpider", "position": [1000, 40],
   "set": {"NestSpider": {"waypoints": ["nest route/a", "nest route/b"], "resetPos": [1000, 40]}}},
  {"name": "start", "position": [3000, 600]},
  {"name": "run", "children": [{"name": "a", "position": [3000, 40]}, {"name": "b", "position": [2600, 40]}]},
  {"prefab": "Sidekick", "position": [3000, 600],
   "set": {"BossSidekick": {"waypoints": ["run/a", "run/b"], "coolTransform": "start", "queue": 4},
           "EnemyMovement": {"waypoints": ["run/a", "run/b"]}}}
])";

/// Knocks `path` off its feet as the attack does.
void knockDown(dw::Object& spider) {
    // The fall is enabled before ParentParent is called. Nothing here stops the spider's walking,
    // so the caller does that beforehand, and the object must have a SpiderFall because the
    // pointer is used unchecked.
    auto* fall = spider.getComponent<SpiderFall>();
    fall->setEnabled(true);
    fall->ParentParent();
}

// The spider has to be harmless at once: its tag and collider are checked straight after the hit,
// with no frame run in between.
TEST_F(EnemyFixture, AnOrdinarySpiderFallsHarmlessAndIsGoneForGoodWithItsKillSaved) {
    build(kSpiders);
    frames(2);
    dw::Object& spider = at("spider");
    // The reference `spider` is no good once the object is destroyed, so the end of the test asks
    // this handle instead.
    const dw::ObjectRef ref = spider.ref();
    spider.getComponent<EnemyMovement>()->setEnabled(false);
    knockDown(spider);
    EXPECT_EQ(spider.tag(), "Untagged");
    EXPECT_FALSE(spider.getComponent<dw::BoxCollider2D>()->enabled());
    // The fall path stays behind in the world while she drops along it.
    EXPECT_EQ(at("fall end").parent(), nullptr);
    frames(200);
    EXPECT_TRUE(ref.isDestroyed());
    EXPECT_TRUE(Score::Spiders.contains(2003));
    // The id must have reached the save file on disk as well as the set in memory.
    EXPECT_NE(fileText(saveFile()).find("2003"), std::string::npos);
}

// Knocked down, a spider drops onto the floor under it and lies there, upright on its underside,
// before it is gone: it never sinks through the rock.
TEST_F(EnemyFixture, AKnockedDownSpiderLandsAndLiesOnTheFloor) {
    build(kSpiders);
    frames(2);
    dw::Object& spider = at("spider");
    const dw::ObjectRef ref = spider.ref();
    spider.getComponent<EnemyMovement>()->setEnabled(false);
    // Height of the spider's position above the bottom of its collider, measured before the hit
    // because the fall switches the collider off. With the floor's top at y = 0, this is also the
    // y at which it rests: a position of 40 with the box bottom at 10 would give 30.
    const float underside = spider.transform().position().y -
                            spider.getComponent<dw::BoxCollider2D>()->bounds().min().y;
    knockDown(spider);
    const float lie = spider.getComponent<SpiderFall>()->lieSeconds;
    frames(20);
    ASSERT_FALSE(ref.isDestroyed());
    EXPECT_NEAR(where("spider").y, underside, 6.0f);
    // Together with the 20 frames above, this brings the time since the hit to lieSeconds. For a
    // lie of 1 second that is 60 - 20 = 40 more frames. The count is only positive while
    // lieSeconds is above a third of a second.
    frames(static_cast<int>(lie * 60.0f) - 20);
    ASSERT_FALSE(ref.isDestroyed()) << "gone before it has lain its moment";
    EXPECT_NEAR(where("spider").y, underside, 6.0f);
    frames(30);
    EXPECT_TRUE(ref.isDestroyed());
}

// Felled low over its strike spot, the boss is down on the floor in a blink and lands with a
// thud (the screen shakes then, not at the hit), lies a moment and is gone with its web: never a
// long still pose in the air or on the floor.
TEST_F(EnemyFixture, TheFelledBossDropsWithAThudAndIsSoonGone) {
    // Speed 0 and a single shared spot keep the boss still at (0, 200), so the height of the drop
    // is known. EmmaMovement demands at least four waypoints, hence the same spot and rock given
    // four times.
    build(R"([
      {"name": "floor", "layer": 3, "position": [0, -40],
       "components": [{"type": "BoxCollider2D", "size": [4000, 80]}]},
      {"name": "spots", "children": [{"name": "0", "position": [0, 200]}]},
      {"name": "rocks", "children": [{"prefab": "Rock", "name": "r0",
        "set": {"FallingRock": {"targetposition": "spots/0"}}}]},
      {"name": "web"}, {"name": "left"}, {"name": "right"},
      {"prefab": "BossSpider", "position": [0, 200],
       "set": {"EnemyMovement": {"speed": 0, "waypoints": ["spots/0"]},
               "EmmaMovement": {"waypoints": ["spots/0", "spots/0", "spots/0", "spots/0"],
                                "rocks": ["rocks/r0", "rocks/r0", "rocks/r0", "rocks/r0"]},
               "SpiderFall": {"web": "web", "leftSpidies": "left", "rightSpidies": "right"}}}
    ])");
    frames(2);
    dw::Object& boss = at("boss spider");
    const dw::ObjectRef ref = boss.ref();
    boss.getComponent<EnemyMovement>()->setEnabled(false);
    const float underside =
        boss.transform().position().y - boss.getComponent<dw::BoxCollider2D>()->bounds().min().y;
    knockDown(boss);
    // No frame has run since the hit, so any shake or rumble found here would come from the blow
    // and not from the landing.
    EXPECT_EQ(dw::cameraRig().runningImpulses(), 0u);
    EXPECT_EQ(input->rumbleCount(), 0);
    int landed = 0;
    // Counts frames until the boss is within 6 units of its resting height. The cap of 60 ends the
    // loop if it never gets there, and the check below then fails.
    while (landed < 60 && std::abs(where("boss spider").y - underside) > 6.0f) {
        frames(1);
        ++landed;
    }
    EXPECT_LT(landed, 30) << "frames from the hit to the floor";
    // The loop may stop up to 6 units short of the floor, so a few more frames let the landing
    // itself happen.
    frames(3);
    EXPECT_GT(dw::cameraRig().runningImpulses(), 0u) << "the thud";
    EXPECT_EQ(input->rumbleCount(), 1) << "felt in the hands too";
    frames(90);
    EXPECT_TRUE(ref.isDestroyed());
    EXPECT_EQ(scene->findPath("web"), nullptr);
}

TEST_F(EnemyFixture, AKilledSpiderIsRemovedInTheFirstFrameOfEveryLaterVisit) {
    // The kill is recorded before the scene is built, as it would be on a later visit. The spider
    // still exists after the build, which is why a handle can be taken, and is gone one frame
    // later.
    Score::Spiders.insert(2003);
    build(kSpiders);
    const dw::ObjectRef ref = at("spider").ref();
    frames(1);
    EXPECT_TRUE(ref.isDestroyed());
}

TEST_F(EnemyFixture, ANestSpiderComesBackHarmfulToItsNest) {
    build(kSpiders);
    frames(30);
    dw::Object& spider = at("nest spider");
    spider.getComponent<NestSpider>()->setEnabled(false);
    knockDown(spider);
    // Long enough for the whole fall and the return. This spider is not destroyed, so the
    // reference taken before the hit can still be used below.
    frames(200);
    EXPECT_EQ(spider.tag(), "Death");
    EXPECT_TRUE(spider.getComponent<dw::BoxCollider2D>()->enabled());
    EXPECT_TRUE(spider.getComponent<NestSpider>()->enabled());
    EXPECT_FALSE(spider.getComponent<SpiderFall>()->enabled());
    EXPECT_EQ(spider.getComponent<NestSpider>()->currentWaypointIndex(), 0);
    // Back at the nest, with its fall path on it again, and walking.
    EXPECT_LT(std::abs(where("nest spider").x - 1000.0f), 250.0f);
    EXPECT_EQ(at("nest spider/fall end").parent(), &spider);
    // A nest spider comes back, so its fall must not be recorded as a kill.
    EXPECT_TRUE(Score::Spiders.empty());
}

TEST_F(EnemyFixture, ASidekickWaitsForItsTurnRunsPatrolsAndComesBackToWait) {
    build(kSpiders);
    auto& sidekick = get<BossSidekick>("sidekick");
    frames(20);
    EXPECT_TRUE(sidekick.Wait);
    EXPECT_FLOAT_EQ(where("sidekick").y, 600.0f);
    // The sidekick's own queue number is 4, so this gives it the turn. It then has 330 frames, 5.5
    // seconds, to cover 560 units down and 400 along the floor.
    Score::Queue = 4;
    frames(330);
    // Its route run, the patrol has it.
    EXPECT_FALSE(sidekick.enabled());
    EXPECT_TRUE(get<EnemyMovement>("sidekick").enabled());
    // Passes the turn on before the knockdown. If Queue were still 4, the sidekick would find its
    // number up on coming home and would not stay waiting.
    Score::Queue = 5;
    dw::Object& s = at("sidekick");
    s.getComponent<EnemyMovement>()->setEnabled(false);
    sidekick.setEnabled(false);
    knockDown(s);
    frames(300);
    EXPECT_TRUE(sidekick.enabled());
    EXPECT_TRUE(sidekick.Wait);
    EXPECT_EQ(s.tag(), "Death");
    EXPECT_EQ(where("sidekick"), (dw::Vec2{3000.0f, 600.0f}));
    EXPECT_FALSE(get<EnemyMovement>("sidekick").enabled());
}

TEST_F(EnemyFixture, SidekickTenClosesTheCycleForTheOthers) {
    build(R"([{"name": "start", "position": [0, 600]},
              {"name": "run", "children": [{"name": "a", "position": [0, 40]}]},
              {"prefab": "Sidekick", "name": "sidekick", "position": [0, 600],
               "set": {"BossSidekick": {"waypoints": ["run/a"], "coolTransform": "start", "queue": 10},
                       "EnemyMovement": {"waypoints": ["run/a"]}}}])");
    // Queue equals this sidekick's own number, so within one frame it must stop waiting and set
    // the shared counter from 10 back to 0.
    Score::Queue = 10;
    frames(1);
    EXPECT_EQ(Score::Queue, 0);
    EXPECT_FALSE(get<BossSidekick>("sidekick").Wait);
}

} // namespace
} // namespace enemies

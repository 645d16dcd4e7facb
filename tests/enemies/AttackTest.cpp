#include "EnemyFixture.h"

#include "BossSpiderMovement.h"
#include "EnemyMovement.h"
#include "SpiderFall.h"
#include "attack.h"

#include "engine/physics/CircleCollider2D.h"

#include <string>

namespace enemies {
namespace {

using DefaultNamespace::Score;

/// The heroine from her prefab on a floor, and whatever `others` places around her: she
/// stands at x = 0 with her centre at y = 90; a spider within reach stands 110 to her side.
std::string arena(const std::string& others) {
    // The floor is 100 high and centred at -50, so its top lies at y = 0. The array is closed
    // after `others`, which must therefore be empty or begin with a comma.
    return R"([{"name": "floor", "layer": 3, "position": [0, -50],
                "components": [{"type": "BoxCollider2D", "size": [6000, 100]}]},
               {"name": "far", "position": [5000, 40]},
               {"prefab": "Yuri", "position": [0, 90]})" +
           others + "]";
}

// Speed 0 keeps the spider in place even though it has a waypoint. The id is what turns up in
// Score::Spiders once it is beaten, so spiders in one scene need different ids, while names may
// repeat.
std::string standingSpider(const std::string& name, float x, int id) {
    return R"(, {"prefab": "Spider", "name": ")" + name + R"(", "position": [)" +
           std::to_string(x) +
           R"(, 40], "set": {"EnemyMovement": {"speed": 0, "waypoints": ["far"]},
              "SpiderId": {"id": )" +
           std::to_string(id) + "}}}";
}

class AttackTest : public EnemyFixture {
protected:
    Attack& attack() { return get<Attack>("Yuri/attack"); }
};

TEST_F(AttackTest, TheKeyStartsASwingThatKnocksTheSpiderInFrontDown) {
    build(arena(standingSpider("spider", 110, 2001) + standingSpider("spider", -400, 2002)));
    play("30 down x\n31 up x\n300 quit\n");
    frames(31);
    EXPECT_EQ(audio->plays["swing"], 1);
    frames(20);
    // A hiss may be any of three clips, so the sum is what has to be one.
    const int hisses = audio->plays["hiss1"] + audio->plays["hiss2"] + audio->plays["hiss3"];
    EXPECT_EQ(hisses, 1);
    frames(200);
    EXPECT_TRUE(Score::Spiders.contains(2001));
    EXPECT_FALSE(Score::Spiders.contains(2002));
    // The swing is over and the hit circles are all off again.
    for (int i = 1; i <= 5; ++i) {
        // A circle left on could go on hitting after the swing.
        EXPECT_FALSE(
            get<dw::CircleCollider2D>("Yuri/attack/circle " + std::to_string(i)).enabled());
    }
}

// A baby spider is low: the swing reaches down to it as early as to a grown one (its third
// circle, a sixth of a second into the swing), so one that runs at her is down before it slips
// under the blade.
struct LowSpider {
    const char* prefab;
    const char* y; // its centre over the floor
};

class SwingReach : public AttackTest, public ::testing::WithParamInterface<LowSpider> {};

TEST_P(SwingReach, ComesASixthOfASecondIntoTheSwing) {
    build(arena(std::string(R"(, {"prefab": ")") + GetParam().prefab +
                R"(", "name": "spider", "position": [150, )" + GetParam().y + R"(],
                    "set": {"EnemyMovement": {"speed": 0, "waypoints": ["far"]},
                            "SpiderId": {"id": 2001}}})"));
    play("10 down x\n11 up x\n300 quit\n");
    frames(10);
    int after = 0;
    while (after < 60 && !get<SpiderFall>("spider").enabled()) {
        frames(1);
        ++after;
    }
    EXPECT_LE(after, 12);
}

INSTANTIATE_TEST_SUITE_P(GrownAndBaby, SwingReach,
                         ::testing::Values(LowSpider{"Spider", "40"},
                                           LowSpider{"BabySpider", "20"}));

TEST_F(AttackTest, AKillLateInASwingNeverLocksTheAttack) {
    // At 2000 the spider is far out of reach, so the swing cannot hit it and the kill comes from
    // the direct call below.
    build(arena(standingSpider("spider", 2000, 2001)));
    play("10 down x\n11 up x\n100 down x\n101 up x\n300 quit\n");
    frames(12);
    // A kill that lands after the swing's CooldownReset (here, in its very last frame).
    attack().OnTriggerEnter(at("spider"));
    EXPECT_FALSE(attack().cooledDown());
    frames(40);
    EXPECT_TRUE(attack().cooledDown());
    frames(100);
    // The second press, at frame 100, can start a swing only if the cooldown has ended again.
    EXPECT_EQ(audio->plays["swing"], 2);
}

TEST_F(AttackTest, ASpiderThatWalksIntoHerCostsOneHeart) {
    // Her body and her soles both meet it: still one contact.
    build(arena(R"(, {"name": "near", "position": [-400, 40]},
                   {"prefab": "Spider", "position": [400, 40],
                    "set": {"EnemyMovement": {"speed": 200, "waypoints": ["near"]}, "SpiderId": {"id": 2009}}})"));
    frames(150);
    // Counting body and soles separately would cost a second heart and leave fewer than two.
    EXPECT_EQ(Score::Hearts, 2);
}

struct Taps {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string script;
    int swings;
};

// WithParamInterface adds just the parameter, because AttackTest already brings the test base
// class.
class DoubleTaps : public AttackTest, public ::testing::WithParamInterface<Taps> {};

TEST_P(DoubleTaps, StartASwing) {
    build(arena(""));
    // Before the first 0.3 s a single tap would count as the second of a pair: start later.
    play(GetParam().script + "200 quit\n");
    frames(150);
    EXPECT_EQ(audio->plays["swing"], GetParam().swings);
}

// The first pair begins 12 frames apart and swings; the second, 20 apart, does not. In the third,
// finger 1 lands 6 frames after finger 0, soon enough by time alone, but finger 0 is still down
// until frame 67.
INSTANTIATE_TEST_SUITE_P(
    Attack, DoubleTaps,
    ::testing::Values(
        Taps{"WithinAFifthOfASecond",
             "60 touch 0 began 900 500\n61 touch 0 ended 900 500\n72 touch 0 began 900 500\n"
             "73 touch 0 ended 900 500\n",
             1},
        Taps{"TooFarApart",
             "60 touch 0 began 900 500\n61 touch 0 ended 900 500\n80 touch 0 began 900 500\n"
             "81 touch 0 ended 900 500\n",
             0},
        Taps{"TwoFingersAreNotADoubleTap",
             "60 touch 0 began 900 500\n66 touch 1 began 1000 500\n67 touch 0 ended 900 500\n"
             "68 touch 1 ended 1000 500\n",
             0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttackTest, SheSwingsTheWaySheLooks) {
    build(arena(standingSpider("spider", -220, 2005)));
    // She starts out facing positive x, as the first test shows, so the short press of "a" has to
    // turn her before the swing at frame 40.
    play("20 down a\n22 up a\n40 down x\n41 up x\n300 quit\n");
    frames(300);
    EXPECT_TRUE(Score::Spiders.contains(2005));
}

/// The boss standing still within her reach, its five health parts, and the attack told of them.
std::string bossWithin(float x) {
    // The spots lie at 4000 and beyond, which keeps the rocks' targets away from the fight. The
    // parts name one another by path, such as "spots/0", so renaming an object means changing its
    // path wherever it is used. The boss gets no name here and is later found under "boss spider".
    return R"(, {"name": "spots", "children": [{"name": "0", "position": [4000, 100]},
                {"name": "1", "position": [4200, 100]}, {"name": "2", "position": [4400, 100]},
                {"name": "3", "position": [4600, 100]}]},
       {"name": "rocks", "children": [
         {"prefab": "Rock", "name": "r0", "set": {"FallingRock": {"targetposition": "spots/0"}}},
         {"prefab": "Rock", "name": "r1", "set": {"FallingRock": {"targetposition": "spots/1"}}},
         {"prefab": "Rock", "name": "r2", "set": {"FallingRock": {"targetposition": "spots/2"}}},
         {"prefab": "Rock", "name": "r3", "set": {"FallingRock": {"targetposition": "spots/3"}}}]},
       {"name": "health", "children": [{"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"}, {"name": "5"}]},
       {"name": "web"}, {"name": "left"}, {"name": "right"},
       {"prefab": "BossSpider", "position": [)" +
           std::to_string(x) + R"(, 100],
        "set": {"EnemyMovement": {"speed": 0, "waypoints": ["far"]},
                "EmmaMovement": {"waypoints": ["spots/0", "spots/1", "spots/2", "spots/3"],
                                 "rocks": ["rocks/r0", "rocks/r1", "rocks/r2", "rocks/r3"]},
                "SpiderFall": {"web": "web", "leftSpidies": "left", "rightSpidies": "right"}}})";
}

TEST_F(AttackTest, EachSwingTakesOneHealthPartAndTheFifthFellsTheBoss) {
    build(arena(bossWithin(200)));
    auto& a = attack();
    // The parts are objects of this scene, so they are handed to the attack after `build`.
    a.healthPart1 = at("health/1").ref();
    a.healthPart2 = at("health/2").ref();
    a.healthPart3 = at("health/3").ref();
    a.healthPart4 = at("health/4").ref();
    a.healthPart5 = at("health/5").ref();
    std::string script;
    for (int i = 0; i < 5; ++i) {
        // Presses fall at frames 30, 70, 110, 150 and 190. The check after 60 frames sees one
        // swing's work, and the one after 220 sees all five.
        script +=
            std::to_string(30 + 40 * i) + " down x\n" + std::to_string(31 + 40 * i) + " up x\n";
    }
    play(script + "900 quit\n");
    // Taken while the boss exists, because the reference can still tell of its destruction when a
    // search by name would find nothing.
    const dw::ObjectRef boss = at("boss spider").ref();
    frames(60);
    EXPECT_EQ(scene->findPath("health/1"), nullptr);
    EXPECT_NE(scene->findPath("health/2"), nullptr);
    EXPECT_FALSE(Score::BossHealthDown);
    frames(160);
    EXPECT_TRUE(Score::BossHealthDown);
    EXPECT_FALSE(get<EnemyMovement>("boss spider").enabled());
    EXPECT_FALSE(get<EmmaMovement>("boss spider").enabled());
    EXPECT_EQ(audio->plays["boss_hurt"], 5);
    // The fifth hit stops the boss at once, but its removal and IsDefeated come later, so these
    // frames let the fall play out.
    frames(400);
    EXPECT_TRUE(boss.isDestroyed());
    EXPECT_TRUE(Score::IsDefeated);
    EXPECT_EQ(scene->findPath("web"), nullptr);
}

} // namespace
} // namespace enemies

#include "LifeFixture.h"

#include "Data/Score.h"
#include "Dialog.h"
#include "DialogManager.h"
#include "lever.h"

#include <cmath>

namespace life {
namespace {

using DefaultNamespace::Score;

const std::string kThorns = R"(, {"prefab": "Thorns", "position": [400, 30]})";

/// Drops her onto the brambles and takes her off them again once the injury is over.
void touchThorns(LifeWorld& w) {
    w.standAt(kThornsX, 32.0f, 6);
}

struct Facing {
    const char* name;
    bool left;
    int injury;
    const char* death;
};

class HeartsByFacing : public LifeWorld, public ::testing::WithParamInterface<Facing> {};

// Three touches of the brambles: 3 → 2 → 1 → dead, the icons going from the third, the injury
// animation ("state" 11 or 12 by her facing) with the blink, then the death animation, whose end
// puts her 20 units above the restart point with three hearts.
TEST_P(HeartsByFacing, ThreeTouchesThenTheRestart) {
    level(kThorns);
    run(3);
    ASSERT_EQ(Score::checkpointPosition, dw::Vec2(-300.0f, 80.0f));
    movement->lookingL = GetParam().left;
    movement->lookingR = !GetParam().left;

    const struct {
        int hearts;
        const char* icons;
    } steps[] = {{2, "##."}, {1, "#.."}};
    for (const auto& step : steps) {
        touchThorns(*this);
        EXPECT_EQ(life->Heartamount, step.hearts);
        EXPECT_EQ(Score::Hearts, step.hearts);
        EXPECT_EQ(hearts(), step.icons);
        EXPECT_EQ(animState(), GetParam().injury);
        EXPECT_EQ(anim->getLayerWeight(1), 100.0f);
        EXPECT_FALSE(movement->enabled()) << "no input during the injury";
        standAt(0.0f, 0.0f, 60);
        EXPECT_TRUE(movement->enabled()) << "the injury's end gives her back her movement";
    }
    // The blink ends blinkTime (2 s) after the last injury.
    run(90);
    EXPECT_EQ(anim->getLayerWeight(1), 0.0f);

    touchThorns(*this);
    EXPECT_TRUE(life->dying());
    EXPECT_EQ(hearts(), "...");
    run(1);
    EXPECT_EQ(baseState(), GetParam().death);
    // The file keeps the last recorded count while she dies.
    EXPECT_EQ(Score::Hearts, 1);
    for (int i = 0; i < 120 && life->dying(); ++i) {
        run(1);
    }
    ASSERT_FALSE(life->dying()) << "the death animation never restarted her";
    EXPECT_NEAR(yuri->transform().position().x, -300.0f, 1.0f);
    EXPECT_GT(yuri->transform().position().y, 80.0f);
    EXPECT_EQ(life->Heartamount, 3);
    EXPECT_EQ(hearts(), "###");
    EXPECT_TRUE(movement->enabled());
    EXPECT_EQ(saved()["Hearts"], 3);
    // She comes back standing, not dead: the animator lets her move again.
    standAt(0.0f, 0.0f, 30);
    EXPECT_NE(baseState(), GetParam().death);
}

INSTANTIATE_TEST_SUITE_P(Life, HeartsByFacing,
                         ::testing::Values(Facing{"Right", false, 11, "death_r"},
                                           Facing{"Left", true, 12, "death_l"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HurtInTalk {
    const char* name;
    /// Frames from the touch of the brambles to the dialogue opening; negative: it opens first.
    int opensAfter;
    /// Frames the dialogue stays open once both have begun; the injury animation lasts 30.
    int staysOpen;
};

class HurtWhileTalking : public LifeWorld, public ::testing::WithParamInterface<HurtInTalk> {};

// An injury and a dialogue overlap: the dialogue holds her idle, which cuts the injury animation
// short, so its end never comes to give her movement back. Once both are over she must run
// again on "d", whichever began first and whichever ended first.
TEST_P(HurtWhileTalking, SheRunsAgainOnceBothAreOver) {
    level(kThorns, "Level 7", 9);
    run(3);
    const std::vector<Dialog> talk = {Dialog("You", "hottie hey", {{"Life", "gem_speech"}})};
    DialogManager* manager = DialogManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    if (GetParam().opensAfter < 0) {
        manager->ShowDialog(talk);
        run(-GetParam().opensAfter);
    }
    touchThorns(*this);
    ASSERT_EQ(life->Heartamount, 2);
    if (GetParam().opensAfter >= 0) {
        run(GetParam().opensAfter);
        manager->ShowDialog(talk);
    }
    ASSERT_TRUE(manager->dialogActive);
    standAt(0.0f, 0.0f, GetParam().staysOpen);
    // The first press completes the typed line, the second closes the box.
    for (int i = 0; i < 2; ++i) {
        press("space");
        run(3);
    }
    ASSERT_FALSE(manager->dialogActive);
    run(40);
    EXPECT_TRUE(movement->enabled());

    const float x = body->position().x;
    play(std::to_string(engine.time().frameCount() + 1) + " down d\n");
    run(30);
    EXPECT_GT(body->position().x - x, 100.0f) << "she no longer runs";
    EXPECT_EQ(animState(), 9);
    EXPECT_EQ(life->Heartamount, 2);
}

INSTANTIATE_TEST_SUITE_P(Life, HurtWhileTalking,
                         ::testing::Values(HurtInTalk{"HurtDuringTheTalk", -10, 60},
                                           HurtInTalk{"TalkClosedBeforeTheInjuryEnds", -10, 2},
                                           HurtInTalk{"TalkOpensDuringTheInjury", 3, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tar takes her at once and leaves the count as it was; further touches while she dies do not
// hurt her, so the death runs to its restart.
TEST_F(LifeWorld, InstantDeathLeavesTheCountAndNothingHurtsADyingHeroine) {
    level(kThorns + R"(, {"prefab": "TarPit", "position": [1200, 15]})");
    run(3);
    standAt(1200.0f, 34.0f, 6);
    EXPECT_TRUE(life->dying());
    EXPECT_EQ(life->Heartamount, 3);
    EXPECT_EQ(hearts(), "...");
    touchThorns(*this);
    EXPECT_EQ(life->Heartamount, 3) << "a touch while dying cost a heart";
    for (int i = 0; i < 120 && life->dying(); ++i) {
        run(1);
    }
    EXPECT_FALSE(life->dying());
    EXPECT_NEAR(yuri->transform().position().x, -300.0f, 1.0f);
    EXPECT_EQ(hearts(), "###");
}

// "r" restarts without reloading the scene: a drop already taken stays taken and hidden, and
// the restart runs again and again without the animator refusing its death triggers.
TEST_F(LifeWorld, TheRestartKeyPutsHerAboveTheRestartPointAndKeepsTheScene) {
    level(R"(, {"prefab": "Collectible", "name": "drop", "position": [200, 90],
                "set": {"CollectibleId": {"id": 1001}}})");
    run(3);
    standAt(200.0f, 0.0f, 5);
    ASSERT_TRUE(Score::Collectibles.contains(1001));
    dw::Object* drop = scene->find("drop");
    for (int i = 0; i < 2; ++i) {
        press("r");
        run(2);
        EXPECT_NEAR(yuri->transform().position().x, -300.0f, 1.0f);
        EXPECT_NEAR(yuri->transform().position().y, 100.0f, 12.0f);
    }
    EXPECT_EQ(scene->find("drop"), drop) << "the scene was reloaded";
    EXPECT_FALSE(drop->getComponent<dw::SpriteRenderer>()->enabled());
    EXPECT_EQ(Score::currentCollectibleAmount, 1);
}

// A web's body ("web sprite", tagged "Death") costs a heart and is torn away through her attack
// child.
TEST_F(LifeWorld, AWebCostsAHeartAndIsTorn) {
    level(R"(, {"name": "web sprite", "tag": "Death", "layer": 3, "position": [400, 20],
                "components": [{"type": "BoxCollider2D", "size": [80, 40]}]})");
    run(3);
    dw::ObjectRef web = scene->find("web sprite")->ref();
    touchThorns(*this);
    EXPECT_EQ(life->Heartamount, 2);
    EXPECT_TRUE(web.isDestroyed());
}

// A restart with CurrentLevel 3 and "lever 1" switched on locks `lever1`; elsewhere, or with no
// lever in the scene, the step is skipped.
TEST_F(LifeWorld, TheRestartLocksLeverOneWhenItIsOn) {
    const struct {
        const char* name;
        bool withLever;
        int currentLevel;
        bool locked;
    } cases[] = {{"locks it", true, 3, true},
                 {"another level", true, 4, false},
                 {"no lever in the scene", false, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Its own frame step stays off: only the restart may lock it here.
        level(R"(, {"name": "lever 1", "components": [{"type": "ManageData", "script": "Yuri"},
                                                    {"type": "Lever", "enabled": false, "self": "lever 1"}]})");
        if (c.withLever) {
            life->lever1 = dw::ComponentRef<Lever>(scene->find("lever 1")->getComponent<Lever>());
        }
        run(2);
        Score::CurrentLevel = c.currentLevel;
        Score::Levers = {"lever 1"};
        press("r");
        run(2);
        EXPECT_EQ(scene->find("lever 1")->getComponent<Lever>()->OneWayed, c.locked);
        EXPECT_TRUE(Score::Levers.contains("lever 1"));
    }
}

struct Leaving {
    const char* name;
    /// Her feet when the key goes down; above the floor she is in the air.
    float feet;
    bool dying;
    /// Where the file says she is: her own place or the restart point.
    bool atRestartPoint;
};

class LeavingSaves : public LifeWorld, public ::testing::WithParamInterface<Leaving> {};

// "escape" records where she is, her running hearts, the level and NewPlayer false, saves, then
// quits. Standing, the file holds her own position; in the air (over a pit) or dying it holds
// the restart point, or "continue" would drop her back into the pit at every restart.
TEST_P(LeavingSaves, EscapeSavesThenQuits) {
    level(kThorns);
    run(3);
    touchThorns(*this);
    standAt(1500.0f, GetParam().feet, 40);
    if (GetParam().feet > 0.0f) {
        body->setGravityScale(0.0f);
        body->setVelocity({0.0f, 0.0f});
        yuri->transform().setPosition({1500.0f, GetParam().feet + 87.5f, 0.0f});
    }
    if (GetParam().dying) {
        touchThorns(*this);
        standAt(kThornsX + 600.0f, 0.0f, 60);
        touchThorns(*this);
        standAt(kThornsX + 600.0f, 0.0f, 2);
        ASSERT_TRUE(life->dying());
    }
    const dw::Vec2 here = yuri->transform().position().xy();
    press("escape");
    run(2);
    EXPECT_TRUE(engine.quitRequested());
    const auto file = saved();
    EXPECT_EQ(file["NewPlayer"], false);
    EXPECT_EQ(file["CurrentLevel"], 3);
    // The running count: below 1 while she dies.
    EXPECT_EQ(file["Hearts"], GetParam().dying ? 0 : 2);
    const dw::Vec2 expected = GetParam().atRestartPoint ? dw::Vec2(-300.0f, 80.0f) : here;
    EXPECT_NEAR(file["location"]["x"].get<float>(), expected.x, 1.0f);
    EXPECT_NEAR(file["location"]["y"].get<float>(), expected.y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Life, LeavingSaves,
                         ::testing::Values(Leaving{"Standing", 0.0f, false, false},
                                           Leaving{"InTheAir", 400.0f, false, true},
                                           Leaving{"Dying", 0.0f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace life

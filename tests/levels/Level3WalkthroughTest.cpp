#include "LevelFixture.h"

#include "PlayerLife.h"
#include "SavedGame.h"
#include "WaypointFollower.h"
#include "WebGroup.h"
#include "lever.h"
#include "waterwheel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kLevel3 = 5;

// The recorded walk through the mill: tear the webs at the wheel's lever, throw it, ride the
// lift up, fight through the upper hall's bays, tear the webs at "lever 1", throw it, ride the
// bridge, go down to the millrace, ride the hoist the same wheel drives up and walk through the
// loft and the granary to the level's end. The save file it leaves holds both levers (its webs and
// spiders are checked by LevelWalkthrough).
TEST(Level3Walkthrough, TearsTheWebsThrowsBothLeversAndRidesTheLiftAndTheBridgeToTheEnd) {
    const auto data = levels::freshFolder("walk3");
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level3_walkthrough.input", data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 3");
    ASSERT_EQ(scene.buildIndex(), kLevel3);
    const dw::ObjectRef yuriRef = scene.findWithTag("Player")->ref();
    dw::Object* yuri = yuriRef.get();
    ASSERT_NE(yuri, nullptr);
    const dw::ObjectRef wheelWebs = scene.findPath("Level/wheel webs")->ref();
    const dw::ComponentRef<Waterwheel> wheel =
        scene.findPath("Level/objects/waterwheel")->getComponent<Waterwheel>();

    std::string trace;
    bool rodeTheLift = false;
    bool rodeTheHoist = false;
    bool wheelWebsGone = false;
    bool wheelTurned = false;
    bool hintOn = false;
    // The level end loads "Level 4"; a fall into the chasm would load "Level 3" again.
    std::string next;
    const std::uint64_t frames = game.runToQuit(60 * 180, [&](std::uint64_t n) {
        if (!yuriRef.exists()) {
            if (next.empty()) {
                next = game.engine.scenes().active().name();
            }
            return;
        }
        wheelWebsGone = wheelWebsGone || WebGroup::gone(wheelWebs);
        wheelTurned = wheelTurned || wheel->turning();
        hintOn = hintOn || wheel->hintEnabled();
        const dw::Object* parent = yuri->parent();
        const std::string ride =
            parent != nullptr && parent->parent() != nullptr ? parent->parent()->name() : "";
        rodeTheLift = rodeTheLift || ride == "lift";
        rodeTheHoist = rodeTheHoist || ride == "hoist";
        if (n % 10 == 0) {
            trace += levels::traceLine(n, *yuri);
        }
    });
    ASSERT_TRUE(game.engine.quitRequested()) << frames << "\n" << trace;
    ASSERT_EQ(next, "Level 4") << trace;

    EXPECT_TRUE(rodeTheLift) << trace;
    EXPECT_TRUE(rodeTheHoist) << "the wheel drives the hoist too\n" << trace;
    EXPECT_TRUE(wheelWebsGone);
    EXPECT_TRUE(wheelTurned);
    EXPECT_TRUE(hintOn);
    EXPECT_EQ(DefaultNamespace::Score::Levers,
              (std::unordered_set<std::string>{"wheel lever", "lever 1"}));
    const dw::Json saved = levels::readJson(data / "SaveData.json");
    EXPECT_EQ(saved.at("Levers"), dw::Json::array({"lever 1", "wheel lever"})) << saved.dump();
    // Saved at the next level's first checkpoint, with everything the mill gave her.
    EXPECT_EQ(saved.at("CurrentLevel"), kLevel3 + 1) << saved.dump();
    EXPECT_EQ(saved.at("currentFragments"), 1) << saved.dump();
    EXPECT_EQ(levels::savedDropsOfLevel(saved, 3), 25) << saved.dump();
    EXPECT_GT(saved.at("Hearts").get<int>(), 0) << saved.dump();
    std::filesystem::remove_all(data);
}

// Thrown levers stay thrown: after the walk, a restart from the checkpoint, and a new run that
// continues from the save file, find both levers on, the wheel turning, the lift and the bridge
// running and "lever 1"'s webs gone; in "Level 3" the key no longer throws a lever.
TEST(Level3Walkthrough, ThrownLeversStayThrownAcrossARestartAndAContinuedGame) {
    const auto data = levels::freshFolder("levers3");
    const auto fixtures = std::filesystem::path(DW_TEST_FIXTURES) / "levels";
    auto expectThrown = [](dw::Scene& scene, const char* when) {
        for (const char* name : {"wheel lever", "lever 1"}) {
            const auto* lever =
                scene.findPath(std::string("Level/objects/") + name)->getComponent<Lever>();
            EXPECT_TRUE(lever->active) << name << ", " << when;
            EXPECT_TRUE(lever->OneWayed) << name << ", " << when;
        }
        for (const char* name : {"lift", "bridge"}) {
            EXPECT_TRUE(scene.findPath(std::string("Level/objects/") + name)
                            ->getComponent<WaypointFollower>()
                            ->enabled())
                << name << ", " << when;
        }
        EXPECT_TRUE(
            scene.findPath("Level/objects/waterwheel")->getComponent<Waterwheel>()->turning())
            << when;
        EXPECT_EQ(scene.findPath("Level/lever 1 webs"), nullptr) << when;
    };
    {
        levels::GameRun game(fixtures / "level3_walkthrough.input", data);
        dw::Scene& scene = game.engine.scenes().loadNow("Level 3");
        // Past the bridge, before the level end takes her on.
        game.engine.run(1900);
        ASSERT_EQ(&game.engine.scenes().active(), &scene);
        scene.findWithTag("Player")->getComponent<PlayerLife>()->RestartLevel();
        game.engine.run(5);
        expectThrown(scene, "after a restart");
    }
    {
        // As "continue" does it: the file read at the start, the saved level loaded.
        levels::GameRun game(fixtures / "level3_wait.input", data);
        SavedGame::ReadAtStart();
        dw::Scene& scene = game.engine.scenes().loadNow(SavedGame::Continue());
        ASSERT_EQ(scene.name(), "Level 3");
        game.runToQuit(60 * 10, [](std::uint64_t) {});
        expectThrown(scene, "in a continued game");
    }
    std::filesystem::remove_all(data);
}

} // namespace

/*
 * Replays recorded input through a level, gathers speed and deaths in a per-frame callback, then
 * checks the engine's final state and the save file written to the run's own folder.
 */
#include "LevelFixture.h"

#include "PlayerLife.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Level 1 cleared at 70 % by its committed replay (level1_complete_70.steps, written with
// --speed 70): everything the full-speed play takes, with the world moving 70 % of a step each
// frame.
TEST(SlowLevel1, ClearedAt70PercentWithEverythingTaken) {
    const auto data = levels::freshFolder("slow");
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level1_complete_70.input", data);
    game.engine.scenes().loadNow("Level 1");
    int deaths = 0;
    bool wasDying = false;
    int speed = 0;
    const std::uint64_t frames = game.runToQuit(60 * 90, [&](std::uint64_t) {
        // Read before the early return, so it also follows the speed after the level has changed.
        speed = game.engine.time().speedPercent();
        const dw::Object* yuri = game.engine.scenes().active().findWithTag("Player");
        if (yuri == nullptr || game.engine.scenes().active().name() != "Level 1") {
            return;
        }
        const bool dying = yuri->getComponent<PlayerLife>()->dying();
        // Dying can last many frames, so only the change from false to true counts: false, true,
        // true, false adds one death.
        deaths += dying && !wasDying ? 1 : 0;
        wasDying = dying;
    });
    ASSERT_TRUE(game.engine.quitRequested());
    EXPECT_EQ(speed, 70);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(game.engine.scenes().active().name(), "Level 2");
    // Game time advances 0.7/60 s a frame, so 600 frames give 7 s.
    EXPECT_NEAR(game.engine.time().time(), frames * 0.7 / 60.0, 1e-6);
    const dw::Json saved = levels::readJson(data / "SaveData.json");
    EXPECT_EQ(saved.at("currentCollectibleAmount"), 14);
    EXPECT_EQ(saved.at("currentFragments"), 1);
    EXPECT_EQ(saved.at("Spiders").size(), 3u);
    EXPECT_EQ(saved.at("SpiderWebs").size(), 8u);
    EXPECT_EQ(saved.at("CurrentLevel"), 4);
    std::filesystem::remove_all(data);
}

} // namespace

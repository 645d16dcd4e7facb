#include "ChaptersFixture.h"

#include <gtest/gtest.h>

#include <vector>

using DefaultNamespace::Score;

namespace {

// The committed replay (tests/fixtures/chapters/missed_drops.steps): Level 1 finished with 12 of
// its 14 drops, on into Level 2, "m", Chapters, Level 1 from its start for the two it missed,
// "m", and "Continue" back into Level 2 where she left it.
TEST(ChaptersReplay, BackToLevelOneForTheTwoMissedDropsThenOnInLevelTwo) {
    const auto data = levels::freshFolder("chapters-replay");
    Chapters::Forget();
    std::vector<std::string> visited{"Level 1"};
    dw::Vec3 leftAt;
    dw::Vec3 last;
    int dropsAtTheFirstEnd = -1;
    {
        levels::GameRun game(
            std::filesystem::path(DW_TEST_FIXTURES) / "chapters" / "missed_drops.input", data);
        game.engine.scenes().loadNow("Level 1");
        game.runToQuit(60 * 60, [&](std::uint64_t) {
            const std::string& scene = game.engine.scenes().active().name();
            if (scene != visited.back()) {
                if (scene == "Level 2" && dropsAtTheFirstEnd < 0) {
                    dropsAtTheFirstEnd =
                        levels::savedDropsOfLevel(levels::readJson(data / "SaveData.json"), 1);
                }
                visited.push_back(scene);
            }
            if (dw::Object* yuri = game.engine.scenes().findWithTag("Player")) {
                if (scene == "Level 2" && visited.size() == 2) {
                    leftAt = yuri->transform().position();
                }
                last = yuri->transform().position();
            }
        });
        EXPECT_EQ(visited, (std::vector<std::string>{"Level 1", "Level 2", "Main Menu", "Chapters",
                                                     "Level 1", "Main Menu", "Level 2"}));
        EXPECT_EQ(dropsAtTheFirstEnd, 12);
        EXPECT_EQ(Chapters::Shown("Level 1"), (ChaptersTally{14, 8, 3, true}));
    }
    const dw::Json saved = levels::readJson(data / "SaveData.json");
    EXPECT_EQ(levels::savedDropsOfLevel(saved, 1), 14);
    EXPECT_EQ(saved.at("currentCollectibleAmount"), 14);
    EXPECT_EQ(saved.at("CurrentLevel"), 4);
    // "Continue" brought her back where she left Level 2, not to its start.
    EXPECT_NEAR(last.x, leftAt.x, 30.0f);
    EXPECT_NEAR(last.y, leftAt.y, 30.0f);
    // And the next run of the app still shows it.
    Chapters::Forget();
    EXPECT_EQ(ChaptersFile::Load().record.best.at("Level 1").drops, 14);
    Chapters::Forget();
    std::filesystem::remove_all(data);
}

} // namespace

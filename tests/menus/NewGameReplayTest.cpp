#include "levels/LevelFixture.h"

#include "Data/Score.h"
#include "DataToSave.h"

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

bool sounds(dw::Engine& engine, const char* object) {
    dw::Object* o = engine.scenes().find(object);
    dw::AudioSource* s = o ? o->getComponent<dw::AudioSource>() : nullptr;
    return s != nullptr && s->isPlaying();
}

} // namespace

// The committed replay plays the game as a player starts it: the main menu's "New game", the
// opening, the dialogue in the dark, a few steps in Level 1, "m" to the menu and "Continue".
TEST(NewGameReplay, MenuNewGameStoryLevelMenuAndContinueBackToWhereSheStood) {
    const auto data =
        std::filesystem::temp_directory_path() / ("dewfall-newgame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    levels::GameRun game(DW_TEST_FIXTURES "/menus/new_game_and_continue.input", data);
    game.engine.scenes().loadNow(0);

    std::vector<std::string> visited{"Main Menu"};
    bool darknessOverLevel1 = false;
    bool level1SongOverDarkness = false;
    bool level1SongAfterContinue = false;
    float leftAt = 0.0f;
    game.runToQuit(4000, [&](std::uint64_t) {
        const std::string& scene = game.engine.scenes().active().name();
        if (scene != visited.back()) {
            visited.push_back(scene);
        }
        if (scene == "Level 1" && visited.size() == 4) {
            darknessOverLevel1 |= sounds(game.engine, "darkness bg music");
            level1SongOverDarkness |= sounds(game.engine, "bg music");
            if (dw::Object* yuri = game.engine.scenes().findWithTag("Player")) {
                leftAt = yuri->transform().position().x;
            }
        }
        if (scene == "Level 1" && visited.size() == 6) {
            level1SongAfterContinue |= sounds(game.engine, "bg music");
        }
    });
    ASSERT_TRUE(game.engine.quitRequested());
    EXPECT_EQ(visited, (std::vector<std::string>{"Main Menu", "Opening", "Darkness", "Level 1",
                                                 "Main Menu", "Level 1"}));
    EXPECT_TRUE(darknessOverLevel1) << "the darkness music did not carry into Level 1";
    EXPECT_FALSE(level1SongOverDarkness) << "Level 1's song played over the darkness music";
    EXPECT_TRUE(level1SongAfterContinue);

    std::ifstream in(data / "SaveData.json");
    std::stringstream text;
    text << in.rdbuf();
    const DataToSave file = DataToSave::FromJson(text.str());
    EXPECT_FALSE(file.NewPlayer);
    EXPECT_EQ(file.CurrentLevel, 3);
    EXPECT_EQ(file.FinishedDialogues, std::vector<int>{2});
    // Back where she stood when she left, 20 units above it.
    dw::Object* yuri = game.engine.scenes().findWithTag("Player");
    ASSERT_NE(yuri, nullptr);
    EXPECT_NEAR(yuri->transform().position().x, leftAt, 2.0f);
    EXPECT_NEAR(file.location.x, leftAt, 2.0f);
    EXPECT_FALSE(DefaultNamespace::Score::Continuing);
    std::filesystem::remove_all(data);
}

TEST(MenuPrefabs, TheLevelsPiecesBuildOnTheirOwn) {
    levels::GameData game;
    dw::Scene& scene = game.buildObjects(
        R"([{"prefab": "LevelEnd"}, {"prefab": "ThemeArea"}, {"prefab": "HallArea"},
            {"prefab": "MenuButton"}, {"prefab": "MenuMusic"}])",
        "menu prefabs");
    EXPECT_NE(scene.findPath("level end/barrier"), nullptr);
}

// A level end reached while the spirit is hidden saves nothing, so what the next level reached
// lives in the record until something there saves: the whole way from the level end through the
// menu and "continue" keeps the new level and the fragment. (That the quick menu never reads the
// older file over the record is MenusTest.ALevelsQuickMenuKeepsWhatTheRecordReachedOverTheFile.)
TEST(NewGameReplay, ALevelEndWithoutASaveStillContinuesInTheNextLevelWithItsFragment) {
    const auto data =
        std::filesystem::temp_directory_path() / ("dewfall-levelend-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    levels::GameRun game(DW_TEST_FIXTURES "/menus/level_end_then_continue.input", data);
    game.engine.scenes().loadNow("Level 1");
    std::vector<std::string> visited{"Level 1"};
    game.runToQuit(3000, [&](std::uint64_t) {
        const std::string& scene = game.engine.scenes().active().name();
        if (scene != visited.back()) {
            visited.push_back(scene);
        }
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"Level 1", "Level 2", "Main Menu", "Level 2"}));
    std::ifstream in(data / "SaveData.json");
    std::stringstream text;
    text << in.rdbuf();
    const DataToSave file = DataToSave::FromJson(text.str());
    EXPECT_EQ(file.CurrentLevel, 4);
    EXPECT_EQ(file.currentFragments, 1);
    EXPECT_EQ(DefaultNamespace::Score::currentFragments, 1);
    std::filesystem::remove_all(data);
}

// The quick menu without a mouse: tab, the arrow down to "Last checkpoint", return.
TEST(NewGameReplay, TheKeyboardTakesTheQuickMenuBackToTheCheckpoint) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-quickmenu-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    levels::GameRun game(DW_TEST_FIXTURES "/menus/quick_menu_checkpoint.input", data);
    game.engine.scenes().loadNow("Level 1");
    float farthest = 0.0f;
    game.runToQuit(1000, [&](std::uint64_t) {
        if (dw::Object* yuri = game.engine.scenes().findWithTag("Player")) {
            farthest = std::max(farthest, yuri->transform().position().x);
        }
    });
    EXPECT_EQ(game.engine.scenes().active().name(), "Main Menu");
    std::ifstream in(data / "SaveData.json");
    std::stringstream text;
    text << in.rdbuf();
    const DataToSave file = DataToSave::FromJson(text.str());
    // Back at the first checkpoint, well behind where she had run to.
    EXPECT_LT(file.location.x, farthest - 300.0f);
    EXPECT_NEAR(file.location.x, DefaultNamespace::Score::checkpointPosition.x, 1.0f);
    std::filesystem::remove_all(data);
}

#include "DataToSave.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

/// Runs the game with `args` after "--headless"; stdout and stderr together, and the exit code.
std::pair<int, std::string> run(const std::string& args) {
    const std::string command =
        std::string("timeout 60 '") + DW_DEWFALL_BIN + "' --headless " + args + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {-1, out};
    }
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

/// Runs the game headless on the committed replay (quick menu opened and closed by mouse
/// clicks, then the keyboard runs her right and "m" saves) and reads where the save has her.
float savedX(const std::string& extraOption) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-pointer-" + std::to_string(::getpid()) + extraOption);
    std::filesystem::remove_all(data);
    const std::string command = std::string("timeout 60 '") + DW_DEWFALL_BIN +
                                "' --headless --scene 'Level 1' --frames 400 --data-dir '" +
                                data.string() + "' --replay '" + DW_TEST_FIXTURES +
                                "/menus/click_then_keys.input' " + extraOption + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(data / "SaveData.json");
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove_all(data);
    return DataToSave::FromJson(text.str()).location.x;
}

} // namespace

// A click on a menu button presses it and leaves the keyboard in charge; as a finger (the opt-in)
// the same click hands her to the touch controls, and the first key after it gives her back to
// the keys: she runs just as far.
TEST(MousePointer, AClickOnTheQuickMenuLeavesTheKeyboardInCharge) {
    const float start = 1800.0f;
    const float byPointer = savedX("");
    EXPECT_GT(byPointer, start + 300.0f);
    EXPECT_NEAR(savedX("--mouse-as-touch"), byPointer, 1.0f);
}

// A saved language this version does not know: English, one line saying so (the start shows
// the saved locale before any scene runs), the rest of the file applied, and the code kept in
// the file through the level's first save.
TEST(SavedLocaleRun, AnUnknownSavedLanguageFallsBackToEnglishAndKeepsTheRest) {
    const auto data =
        std::filesystem::temp_directory_path() / ("dewfall-locale-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data / "SaveData.json")
        << R"({"selectedLocale": "fr", "NewPlayer": false, "CurrentLevel": 3, "Collectibles": [1004]})";
    const auto [code, out] =
        run("--scene 'Level 1' --frames 30 --data-dir '" + data.string() + "'");
    EXPECT_EQ(code, 0) << out;
    const std::string line = "the saved language 'fr' is not one of en, ka, tok, ru, de";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(out.find(line), out.rfind(line)) << "said more than once:\n" << out;
    std::ifstream in(data / "SaveData.json");
    std::stringstream text;
    text << in.rdbuf();
    const DataToSave file = DataToSave::FromJson(text.str());
    EXPECT_EQ(file.selectedLocale.code, "fr");
    EXPECT_EQ(file.Collectibles, std::vector<std::int64_t>{1004});
    EXPECT_FALSE(file.NewPlayer);
    std::filesystem::remove_all(data);
}

TEST(SavedLocaleRun, LocaleOptionTakesOneOfTheFiveCodes) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-locale-option-" + std::to_string(::getpid()));
    const std::string dir = " --data-dir '" + data.string() + "'";
    EXPECT_EQ(run("--frames 2 --locale ka" + dir).first, 0);
    const auto [code, out] = run("--frames 2 --locale fr" + dir);
    std::filesystem::remove_all(data);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("--locale needs one of en, ka, tok, ru, de, got 'fr'"), std::string::npos)
        << out;
}

// --continue, like the menu's "continue", which a save in no level scene greys out: there is
// nothing to continue, the game starts at the main menu and the file keeps its progress.
TEST(ContinueRun, ASaveInNoLevelSceneIsNoGameToContinue) {
    const auto data =
        std::filesystem::temp_directory_path() / ("dewfall-continue-" + std::to_string(::getpid()));
    for (const char* level : {"42", "0", "-3", "99"}) {
        SCOPED_TRACE(level);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        const std::string file = std::string(R"({"NewPlayer": false, "CurrentLevel": )") + level +
                                 R"(, "Collectibles": [1001, 2003]})";
        std::ofstream(data / "SaveData.json") << file;
        const auto [code, out] = run("--continue --frames 3 --data-dir '" + data.string() + "'");
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find("scene \"Main Menu\" (build index 0)"), std::string::npos) << out;
        EXPECT_NE(out.find("no saved game to continue"), std::string::npos) << out;
        std::ifstream in(data / "SaveData.json");
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), file);
    }
    std::filesystem::remove_all(data);
}

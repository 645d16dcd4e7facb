/*
 * Runs the game's command line from outside: each test hands arguments, and sometimes an
 * environment, to app::runDewfall through one helper and judges the exit code and the captured
 * text. The tests hold the program to three codes: 0 for a run that succeeds, 1 for a scene or
 * replay that cannot be loaded, 2 for a command line it cannot accept. Tests that need files work
 * in a temporary folder of their own and remove it at the end.
 */
#include "app/RunDewfall.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <unistd.h>

namespace {

using app::quoted;
using app::Result;

// The env text is passed on as it stands, so a caller may give plain assignments or a whole `env
// -u` prefix, and must quote the paths in it.
Result dewfall(const std::vector<std::string>& args, const std::string& env = "") {
    return app::runDewfall(args, env, 60);
}

// The process id keeps test processes running side by side apart, and the name does so for tests
// within one process. Leftovers under the same path are deleted, but the folder is not created: a
// test that writes into it must create it first.
std::filesystem::path tempFolder(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("dewfall-cli-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    return p;
}

TEST(Cli, HeadlessRunPrintsOneSummaryLine) {
    const auto data = tempFolder("summary");
    // Game time follows the frame count, not the clock: 90 frames at 60 a second make 1.500 s. The
    // pattern must match the whole output, so one extra line fails the test.
    const Result r = dewfall(
        {"--headless", "--scene", "Main Menu", "--frames", "90", "--data-dir", data.string()});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // The menu's own objects come and go with its content; the line's form stays.
    EXPECT_TRUE(
        std::regex_match(r.out, std::regex("scene \"Main Menu\" \\(build index 0\\): 90 "
                                           "frames, [0-9]+ objects, game time 1\\.500 s\n")))
        << r.out;
    std::filesystem::remove_all(data);
}

TEST(Cli, WithoutADisplayTheFirstSceneRunsHeadlessForOneSecond) {
    const auto data = tempFolder("default");
    // Naming x11 keeps SDL from choosing another driver, and with both display variables unset x11
    // cannot connect. The data folder comes through the environment because the argument list has
    // to stay empty here.
    const Result r = dewfall({}, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
                                 "DEWFALL_DATA_DIR=" +
                                     quoted(data.string()));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene \"Main Menu\" (build index 0): 60 frames"), std::string::npos)
        << r.out;
    std::filesystem::remove_all(data);
}

TEST(Cli, SceneByBuildIndex) {
    const Result r = dewfall({"--headless", "--scene=0", "--frames=1"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("\"Main Menu\""), std::string::npos) << r.out;
}

TEST(Cli, BadCommandLinesExitWithTwoAndSayWhy) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--headless", "extra"}, "unknown option 'extra'"},
        {{"--frames"}, "--frames needs N"},
        {{"--frames", "ten"}, "whole number of frames above 0, got 'ten'"},
        {{"--frames", "0"}, "above 0"},
        {{"--frames", "-5"}, "above 0, got '-5'"},
        {{"--scene", "--headless"}, "--scene needs NAME"},
        {{"--scene="}, "--scene needs NAME, got an empty one"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--headless", "--screenshot", "shot.png"}, "--screenshot needs a window"},
    };
    // Each message is only a fragment to be found in the output. The cases also fix how values are
    // read: `--scene --headless` leaves the scene without a name, while `-5` is taken as the frame
    // count and then refused.
    for (const auto& c : cases) {
        const Result r = dewfall(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST(Cli, UnknownOrMissingScenesFailNamingThem) {
    Result r = dewfall({"--headless", "--scene", "Level 99"});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("no scene 'Level 99' in the scene list"), std::string::npos) << r.out;
    // The test never asked for this scene, so finding it shows that the error also lists the names
    // that do exist.
    EXPECT_NE(r.out.find("Language Selection"), std::string::npos) << r.out;

    // Listed, but its file does not exist yet (or is gone).
    r = dewfall({"--headless", "--scene", "99"});
    EXPECT_EQ(r.exitCode, 1) << r.out;

    const auto assets = tempFolder("assets");
    std::filesystem::create_directories(assets / "Scenes");
    // The temporary stream closes at the end of the statement, so the list is on disk before the
    // game starts.
    std::ofstream(assets / "Scenes/SceneList.json")
        << R"({"scenes": [{"name": "Hollow", "file": "Scenes/Hollow.scene.json"}]})";
    r = dewfall({"--headless"}, "DEWFALL_ASSETS=" + quoted(assets.string()));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("scene 'Hollow' (build index 0) has no file Scenes/Hollow.scene.json"),
              std::string::npos)
        << r.out;

    // With the file in place the same command gets one step further and fails on the component
    // type instead.
    std::ofstream(assets / "Scenes/Hollow.scene.json")
        << R"({"objects": [{"name": "Box", "components": [{"type": "Crate"}]}]})";
    r = dewfall({"--headless"}, "DEWFALL_ASSETS=" + quoted(assets.string()));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("Scenes/Hollow.scene.json: object 'Box': unknown component type 'Crate'"),
              std::string::npos)
        << r.out;
    std::filesystem::remove_all(assets);
}

TEST(Cli, HelpListsEveryOption) {
    const Result r = dewfall({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // Options are looked up together with their placeholder, so renaming a value word in the help
    // fails too.
    for (const char* option : {"--headless", "--scene NAME", "--frames N", "--data-dir DIR",
                               "--replay FILE", "--record FILE", "--screenshot FILE", "--help"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST(Cli, VersionNamesTheProjectsVersion) {
    const Result r = dewfall({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Dewfall " DEWFALL_VERSION "\n");
}

TEST(Cli, ReplayAndRecordGoThroughTheInput) {
    const auto folder = tempFolder("replay");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "in.txt") << "0 down w\n1 up w\n";
    const Result r =
        dewfall({"--headless", "--frames", "3", "--replay", (folder / "in.txt").string(),
                 "--record", (folder / "out.txt").string(), "--data-dir", folder.string()});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream recorded(folder / "out.txt");
    std::string all((std::istreambuf_iterator<char>(recorded)), {});
    // A search rather than an equality, so the recording may hold other text around these two
    // adjacent lines.
    EXPECT_NE(all.find("0 down w\n1 up w\n"), std::string::npos) << all;

    const Result missing = dewfall({"--headless", "--replay", (folder / "none.txt").string()});
    EXPECT_EQ(missing.exitCode, 1) << missing.out;
    EXPECT_NE(missing.out.find("none.txt"), std::string::npos) << missing.out;
    std::filesystem::remove_all(folder);
}

TEST(Cli, TheSceneListHoldsTheGameInBuildOrderAndEveryBuiltSceneRuns) {
    std::ifstream in(std::filesystem::path(DW_SOURCE_ASSETS) / "Scenes/SceneList.json");
    const auto list = nlohmann::json::parse(in)["scenes"];
    const std::vector<std::string> story = {
        "Main Menu", "Opening",   "Darkness", "Level 1",           "Level 2", "Level 3",
        "Level 4",   "Level 5",   "Level 6",  "Level 7",           "Fight",   "Ending",
        "End Menu",  "Credits 2", "Controls", "Language Selection"};
    // Must stop the test here: the loop below indexes the list by the story's length. Further
    // scenes may follow the story's.
    ASSERT_GE(list.size(), story.size());
    for (std::size_t i = 0; i < story.size(); ++i) {
        EXPECT_EQ(list[i]["name"], story[i]) << "build index " << i;
    }
    const auto data = tempFolder("scenes");
    for (const auto& entry : list) {
        const std::string name = entry["name"];
        // A scene may be listed before its file exists; such entries are passed over, not failed.
        if (!std::filesystem::exists(std::filesystem::path(DW_SOURCE_ASSETS) /
                                     entry["file"].get<std::string>())) {
            continue;
        }
        const Result r =
            dewfall({"--headless", "--scene", name, "--frames", "3", "--data-dir", data.string()});
        EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.out;
        EXPECT_NE(r.out.find("3 frames"), std::string::npos) << name << "\n" << r.out;
    }
    std::filesystem::remove_all(data);
}

} // namespace

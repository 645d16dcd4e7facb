#include "RunDewfall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// The world hash of every frame of `replay` in Level 1, with `settings` as Settings.json.
std::string hashes(const fs::path& folder, const fs::path& replay, const std::string& settings) {
    fs::remove_all(folder / "data");
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "Settings.json") << settings;
    const fs::path file = folder / "hashes.txt";
    const app::Result r = app::runDewfall(
        {"--headless", "--scene", "Level 1", "--replay", replay.string(), "--world-hash",
         file.string(), "--data-dir", (folder / "data").string(), "--frames", "4000"},
        "", 120);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The whole of Level 1 played with next line on "k" and attack on "q", by a replay that presses
// "k" and "q" where the committed one presses space and "x", is the committed play frame by frame.
// The same remapped replay with the default bindings is not: "k" and "q" alone do nothing.
TEST(RemapRun, AReplayWithRemappedKeysDoesWhatTheDefaultKeysDid) {
    const fs::path folder =
        fs::temp_directory_path() / ("dewfall-remap-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path original = fs::path(DW_TEST_FIXTURES) / "levels" / "level1_complete.input";
    std::ifstream in(original);
    std::stringstream text;
    text << in.rdbuf();
    std::string moved = std::regex_replace(text.str(), std::regex(" space\n"), " k\n");
    moved = std::regex_replace(moved, std::regex(" x\n"), " q\n");
    ASSERT_NE(moved, text.str());
    std::ofstream(folder / "remapped.input") << moved;

    const std::string played = hashes(folder, original, "{}");
    const std::string remapped =
        hashes(folder, folder / "remapped.input", R"({"keys": {"nextLine": "k", "attack": "q"}})");
    EXPECT_GT(played.size(), 1000u);
    EXPECT_TRUE(remapped == played) << "the remapped play differs from the default one";
    EXPECT_FALSE(hashes(folder, folder / "remapped.input", "{}") == played);
    fs::remove_all(folder);
}

} // namespace

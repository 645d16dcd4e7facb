#include "RunDewfall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Plays `replay` in Level 1 for 600 frames with the player's speed set to `setting`, and
/// returns the world hash of every frame; `record` also writes the run's input there.
std::string hashes(const fs::path& folder, const fs::path& replay, int setting,
                   const fs::path& record = {}) {
    fs::remove_all(folder / "data");
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "Settings.json") << "{\"gameSpeed\": " << setting << "}\n";
    const fs::path file = folder / "hashes.txt";
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Level 1",
                                     "--replay",
                                     replay.string(),
                                     "--world-hash",
                                     file.string(),
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--frames",
                                     "600"};
    if (!record.empty()) {
        args.push_back("--record");
        args.push_back(record.string());
    }
    const app::Result r = app::runDewfall(args, "", 120);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return readAll(file);
}

// A replay plays at the speed it was recorded at, whatever the player's setting: its recording
// at 70 % says so in its header, and playing that recording gives the same world frame by frame.
// The same steps at full speed give another world, so the speed is not lost on the way.
TEST(GameSpeedRun, ARunAt70PercentRecordsItsSpeedAndPlaysBackIdentically) {
    const fs::path folder =
        fs::temp_directory_path() / ("dewfall-speed-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path slow = fs::path(DW_TEST_FIXTURES) / "levels" / "level1_complete_70.input";
    const std::string played = hashes(folder, slow, 100, folder / "recorded.input");
    const std::string recorded = readAll(folder / "recorded.input");
    EXPECT_NE(recorded.find("\nspeed 70\n"), std::string::npos) << recorded.substr(0, 200);
    EXPECT_EQ(hashes(folder, folder / "recorded.input", 90), played);
    EXPECT_EQ(hashes(folder, slow, 80), played);

    std::string full = readAll(slow);
    full.erase(full.find("speed 70\n"), 9);
    std::ofstream(folder / "full.input") << full;
    EXPECT_NE(hashes(folder, folder / "full.input", 70), played);
    fs::remove_all(folder);
}

} // namespace

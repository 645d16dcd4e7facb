// The quick menu pauses a level, seen through the executable's world hash: while it shows nothing
// in the world moves, keys and taps meant for the game come to nothing, and after it closes the
// level runs on exactly as a run without the pause, that many frames later.
#include "app/RunDewfall.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// tests/fixtures/menus/paused.steps: tab at frame 100 opens the menu, tab at 140 closes it.
constexpr int kOpened = 100;
constexpr int kClosed = 140;
constexpr int kPaused = kClosed - kOpened;

/// The world's hash after each frame; the file counts frames from 1, so frame n's is at n + 1.
std::map<int, std::string> hashes(const std::string& scene, const std::string& replay) {
    const fs::path folder =
        fs::temp_directory_path() / ("dewfall-pause-" + std::to_string(::getpid()) + "-" + replay);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "hashes.txt";
    const app::Result r = app::runDewfall(
        {"--headless", "--scene", scene, "--replay",
         std::string(DW_TEST_FIXTURES) + "/menus/" + replay + ".input", "--world-hash",
         file.string(), "--data-dir", (folder / "data").string(), "--frames", "1000"},
        "", 120);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::map<int, std::string> out;
    std::ifstream in(file);
    int frame = 0;
    std::string hash;
    while (in >> frame >> hash) {
        out[frame] = hash;
    }
    fs::remove_all(folder);
    return out;
}

TEST(PauseRun, TheQuickMenuHoldsTheLevelStillAndItGoesOnAsIfNeverPaused) {
    for (const char* scene : {"Level 2", "Level 4", "Fight"}) {
        SCOPED_TRACE(scene);
        std::map<int, std::string> paused = hashes(scene, "paused");
        std::map<int, std::string> unpaused = hashes(scene, "unpaused");
        ASSERT_EQ(paused.size(), unpaused.size() + kPaused);
        for (int f = 0; f < kOpened; ++f) {
            ASSERT_EQ(paused[f + 1], unpaused[f + 1]) << "before the pause, frame " << f;
        }
        // The frame tab opens the menu in still runs; the last paused one closes it.
        for (int f = kOpened + 1; f < kClosed; ++f) {
            ASSERT_EQ(paused[f + 1], paused[kOpened + 1]) << "moved while paused, frame " << f;
        }
        const auto frames = static_cast<int>(paused.size());
        for (int f = kClosed; f < frames; ++f) {
            ASSERT_EQ(paused[f + 1], unpaused[f + 1 - kPaused]) << "after the pause, frame " << f;
        }
        // The world was not standing still anyway.
        EXPECT_NE(unpaused[kOpened + 1], unpaused[kOpened + kPaused]);
    }
}

} // namespace

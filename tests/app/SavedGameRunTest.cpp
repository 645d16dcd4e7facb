// The saved game as the executable meets it: read before the run's first save, whatever scene
// the run starts in; an unreadable one kept aside; stale temporary files of killed saves gone;
// --continue resuming as the main menu's "continue".
#include "app/RunDewfall.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using app::Result;

Result runGame(const std::vector<std::string>& args) {
    return app::runDewfall(args, "", 120);
}

fs::path freshFolder(const std::string& name) {
    auto p =
        fs::temp_directory_path() / ("dewfall-save-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Space every third of a second: enough to read through the "Darkness" dialogue, whose end saves
/// the finished dialogue and leads into "Level 1".
fs::path talkThroughDarkness(const fs::path& folder) {
    std::string script;
    for (int i = 0; i < 40; ++i) {
        const int f = 30 + i * 20;
        script += std::to_string(f) + " down space\n" + std::to_string(f + 2) + " up space\n";
    }
    script += "900 quit\n";
    const fs::path p = folder / "talk.input";
    write(p, script);
    return p;
}

std::vector<fs::path> keptFiles(const fs::path& folder) {
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().starts_with("SaveData.json.unreadable-")) {
            kept.push_back(e.path());
        }
    }
    return kept;
}

// The dialogue's save at the end of "Darkness" adds to the progress on disk: the run read the
// file first, so the other finished dialogue and the collected drops stay.
TEST(SavedGameRun, AStartInDarknessReadsTheFileBeforeItsFirstSave) {
    const fs::path data = freshFolder("darkness");
    write(data / "SaveData.json",
          R"({"FinishedDialogues": [3], "Collectibles": [1001, 1002], "NewPlayer": false,
              "CurrentLevel": 3, "Continuing": true})");
    const Result r = runGame({"--headless", "--scene", "Darkness", "--frames", "2000", "--data-dir",
                              data.string(), "--replay", talkThroughDarkness(data).string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("scene \"Level 1\""), std::string::npos) << r.out;
    const auto saved = nlohmann::json::parse(read(data / "SaveData.json"));
    EXPECT_EQ(saved["FinishedDialogues"], nlohmann::json::parse("[2, 3]"));
    EXPECT_EQ(saved["Collectibles"], nlohmann::json::parse("[1001, 1002]"));
    EXPECT_EQ(saved["NewPlayer"], false);
    // A start that was not a "continue" does not continue, whatever the file last said.
    EXPECT_EQ(saved["Continuing"], false);
}

// A file the game cannot read is kept aside, byte for byte, before anything is saved; the new
// game's first save then writes a fresh file beside it.
TEST(SavedGameRun, AnUnreadableFileIsKeptAsideBeforeTheFirstSave) {
    const fs::path data = freshFolder("unreadable");
    write(data / "SaveData.json", "{\"FinishedDialogues\": [3");
    const Result r = runGame({"--headless", "--scene", "Darkness", "--frames", "2000", "--data-dir",
                              data.string(), "--replay", talkThroughDarkness(data).string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("kept as"), std::string::npos) << r.out;
    const auto kept = keptFiles(data);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(read(kept[0]), "{\"FinishedDialogues\": [3");
    const auto saved = nlohmann::json::parse(read(data / "SaveData.json"));
    EXPECT_EQ(saved["FinishedDialogues"], nlohmann::json::parse("[2]"));
}

// A save killed part-way leaves "SaveData.json.<pid>.tmp"; opening the folder removes those of
// processes that are gone and leaves a save under way in a running one, and other files.
TEST(SavedGameRun, StaleTemporaryFilesGoWhenTheDataFolderOpens) {
    const fs::path data = freshFolder("stale");
    const std::string mine = "SaveData.json." + std::to_string(::getpid()) + ".tmp";
    for (const std::string name : {"SaveData.json.99999999.tmp", "SaveData.json.4194305.tmp",
                                   mine.c_str(), "notes.tmp", "SaveData.json.x1.tmp"}) {
        write(data / name, "{");
    }
    const Result r =
        runGame({"--headless", "--scene", "Level 1", "--frames", "5", "--data-dir", data.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_FALSE(fs::exists(data / "SaveData.json.99999999.tmp"));
    EXPECT_FALSE(fs::exists(data / "SaveData.json.4194305.tmp"));
    EXPECT_TRUE(fs::exists(data / mine));
    EXPECT_TRUE(fs::exists(data / "notes.tmp"));
    EXPECT_TRUE(fs::exists(data / "SaveData.json.x1.tmp"));
}

// --continue does what the menu's "continue" does: saves Continuing and loads the saved level.
TEST(SavedGameRun, ContinueResumesTheSavedLevel) {
    const fs::path data = freshFolder("continue");
    write(data / "SaveData.json",
          R"({"NewPlayer": false, "CurrentLevel": 3, "Collectibles": [1001],
              "FinishedDialogues": [2, 3]})");
    const Result r =
        runGame({"--headless", "--continue", "--frames", "3", "--data-dir", data.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("scene \"Level 1\" (build index 3)"), std::string::npos) << r.out;
    const auto saved = nlohmann::json::parse(read(data / "SaveData.json"));
    EXPECT_EQ(saved["Collectibles"], nlohmann::json::parse("[1001]"));
    EXPECT_EQ(saved["FinishedDialogues"], nlohmann::json::parse("[2, 3]"));
}

// Without progress the menu greys "continue" out; --continue says so and starts there too.
TEST(SavedGameRun, ContinueWithoutProgressStartsTheMainMenuAndWithASceneIsRefused) {
    const fs::path none = freshFolder("nothing");
    Result r = runGame({"--headless", "--continue", "--data-dir", none.string()});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("no saved game to continue"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene \"Main Menu\" (build index 0)"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(none / "SaveData.json"));

    r = runGame({"--headless", "--continue", "--scene", "Level 1", "--data-dir", none.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("--continue"), std::string::npos) << r.out;
}

struct Unreadable {
    const char* file;
    const char* kind;
    const char* reason;
};

class ReadLimit : public ::testing::TestWithParam<Unreadable> {};

// The saved game and the settings are read only from a regular file of a sane size: a FIFO
// (which would hold the start up), a link to a device (which would grow without end) and an
// oversized file are unreadable files, kept aside as such, and the game goes on.
TEST_P(ReadLimit, AnythingButAFileOfASaneSizeIsKeptAsideAndTheGameGoesOn) {
    const Unreadable& u = GetParam();
    const fs::path data = freshFolder(std::string("limit-") + u.kind);
    const fs::path file = data / u.file;
    const std::string kind = u.kind;
    if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else if (kind == "device") {
        fs::create_symlink("/dev/zero", file);
    } else {
        write(file, std::string(2 << 20, ' ') + "{}");
    }
    const Result r = app::runDewfall(
        {"--headless", "--frames", "3", "--scene", "Level 1", "--data-dir", data.string()}, "", 20);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find(u.reason), std::string::npos) << r.out;
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(data)) {
        if (e.path().filename().string().starts_with(std::string(u.file) + ".unreadable-")) {
            kept.push_back(e.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u) << r.out;
    const fs::file_status status = fs::symlink_status(kept[0]);
    EXPECT_EQ(status.type(), kind == "fifo"     ? fs::file_type::fifo
                             : kind == "device" ? fs::file_type::symlink
                                                : fs::file_type::regular);
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    , ReadLimit,
    ::testing::Values(Unreadable{"SaveData.json", "fifo", "not a regular file"},
                      Unreadable{"SaveData.json", "device", "not a regular file"},
                      Unreadable{"SaveData.json", "oversized", "over 1048576 bytes"},
                      Unreadable{"Settings.json", "fifo", "not a regular file"},
                      Unreadable{"Settings.json", "device", "not a regular file"},
                      Unreadable{"Settings.json", "oversized", "over 1048576 bytes"}),
    [](const auto& info) {
        std::string name = std::string(info.param.file) + "_" + info.param.kind;
        std::erase(name, '.');
        return name;
    });

// A file where the data folder should be: nothing can be read or saved, and the game plays on.
TEST(SavedGameRun, ADataFolderThatCannotBeOpenedLeavesAGameThatSavesNothing) {
    const fs::path data = freshFolder("no-folder");
    const fs::path notAFolder = data / "data";
    write(notAFolder, "not a folder");
    const Result r = runGame(
        {"--headless", "--frames", "30", "--scene", "Level 1", "--data-dir", notAFolder.string()});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("this run saves nothing"), std::string::npos) << r.out;
    EXPECT_EQ(read(notAFolder), "not a folder");
    fs::remove_all(data);
}

} // namespace

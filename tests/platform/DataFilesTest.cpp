/*
 * Checks file handling on real folders: writing whole files, setting unreadable ones aside, and
 * choosing the data folder. The file tests each work in a fresh folder, while the last test
 * changes the process's environment and data path and puts both back.
 */
#include "engine/platform/DataFiles.h"
#include "engine/platform/DataFolder.h"
#include "platform/FolderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace {

class DataFiles : public platform::FolderTest {};

TEST_F(DataFiles, DurableWritesReplaceTheWholeFileAndLeaveNoTemporary) {
    const auto file = folder / "save.json";
    dw::writeFileDurably(file, "a much longer first version");
    // The second text is shorter, so any remains of the first would show at its end.
    dw::writeFileDurably(file, "short");
    EXPECT_EQ(dw::readWholeFile(file), "short");
    EXPECT_EQ(names(), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(dw::fileExists(file));
    EXPECT_FALSE(dw::fileExists(folder / "other.json"));
    EXPECT_THROW(dw::readWholeFile(folder / "other.json"), dw::FileError);
}

TEST_F(DataFiles, KeptFilesAreNumberedAndNeverReplaced) {
    const auto file = folder / "save.json";
    for (const char* text : {"one", "two", "three"}) {
        // Each round writes the file anew, because keepAside moves it away; a repeated number
        // would lose an earlier text.
        std::ofstream(file) << text;
        const auto aside = dw::keepAside(file, "unreadable");
        EXPECT_EQ(aside.parent_path(), folder);
        EXPECT_TRUE(aside.filename().string().starts_with("save.json.unreadable-"));
        EXPECT_EQ(dw::readWholeFile(aside), text);
    }
    EXPECT_FALSE(dw::fileExists(file));
    EXPECT_EQ(names().size(), 3u);
    EXPECT_THROW(dw::keepAside(file, "unreadable"), dw::FileError);
}

TEST(DataFolder, TheOptionBeatsTheEnvironment) {
    const auto base =
        std::filesystem::temp_directory_path() / ("dewfall-folder-" + std::to_string(::getpid()));
    ::setenv("DEWFALL_DATA_DIR", (base / "env").c_str(), 1);
    dw::setPersistentDataPath(base / "option" / "nested");
    EXPECT_EQ(dw::persistentDataPath(), base / "option" / "nested");
    EXPECT_TRUE(std::filesystem::is_directory(base / "option" / "nested"));
    // An empty path withdraws the option, and the environment variable counts again.
    dw::setPersistentDataPath({});
    EXPECT_EQ(dw::persistentDataPath(), base / "env");
    ::unsetenv("DEWFALL_DATA_DIR");
    // Once more after the variable is gone, so that later tests do not inherit this folder.
    dw::setPersistentDataPath({});
    std::filesystem::remove_all(base);
}

} // namespace

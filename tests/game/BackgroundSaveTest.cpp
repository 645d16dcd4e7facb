#include "SaveFixture.h"

#include "ChaptersFile.h"
#include "DataToSave.h"

#include <unistd.h>

using DefaultNamespace::Score;

namespace {

// Saves written on their own thread, as the app has them.
class BackgroundSave : public SaveFixture {
protected:
    BackgroundSave() { ManageData::SaveInBackground(true); }
};

// Many saves in a row: the frame never waits, the file ends as the last one asked for, and a
// read waits for the saves before it.
TEST_F(BackgroundSave, TheLastSaveWinsAndAReadSeesIt) {
    Score::NewPlayer = false;
    for (int i = 1; i <= 200; ++i) {
        Score::currentCollectibleAmount = i;
        data->SaveData();
    }
    EXPECT_EQ(ManageData::Read().currentCollectibleAmount, 200);
    ManageData::FinishSaving();
    EXPECT_EQ(DataToSave::FromJson(readText(savePath())).currentCollectibleAmount, 200);
    for (const std::string& name : folderNames()) {
        EXPECT_EQ(name, "SaveData.json") << "left behind: " << name;
    }
}

// Turning the thread off (quitting does the same) waits for the save under way.
TEST_F(BackgroundSave, StoppingWaitsForTheLastSave) {
    Score::currentCollectibleAmount = 7;
    data->SaveData();
    ManageData::SaveInBackground(false);
    EXPECT_EQ(DataToSave::FromJson(readText(savePath())).currentCollectibleAmount, 7);
}

// A save that fails on the thread is told in one line, as one on the frame would be.
TEST_F(BackgroundSave, AFailedSaveIsToldAndThePreviousFileStaysWhole) {
    writeText(savePath(), "{\"Hearts\": 2}");
    const std::filesystem::path blocked =
        folder / ("SaveData.json." + std::to_string(::getpid()) + ".tmp");
    std::filesystem::create_directories(blocked / "inside");
    testing::internal::CaptureStderr();
    data->SaveData();
    ManageData::FinishSaving();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("cannot save the game"), std::string::npos) << log;
    EXPECT_NE(log.find("the previous save is kept"), std::string::npos) << log;
    EXPECT_EQ(readText(savePath()), "{\"Hearts\": 2}");
}

// The chapters record goes on the same thread: on disk once the saves are finished, and a
// failure is one line on stderr with the old file left whole, never an error thrown at the level.
TEST_F(BackgroundSave, TheChaptersGoTheSameWay) {
    ChaptersFile::Save({{"Level 3"}, {}});
    ManageData::FinishSaving();
    EXPECT_EQ(ChaptersFile::Load().record.reached, std::set<std::string>{"Level 3"});
    const std::filesystem::path blocked =
        folder / ("Chapters.json." + std::to_string(::getpid()) + ".tmp");
    std::filesystem::create_directories(blocked / "inside");
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(ChaptersFile::Save({{"Level 4"}, {}}));
    ManageData::FinishSaving();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("the chapters could not be saved"), std::string::npos) << log;
    EXPECT_EQ(ChaptersFile::Load().record.reached, std::set<std::string>{"Level 3"});
}

} // namespace

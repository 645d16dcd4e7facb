/*
 * Checks that player settings survive a trip through Settings.json in the persistent data folder,
 * and that the engine reports changes to them. The file tests share a fixture that points the data
 * path at a test folder, because saving and loading take no path of their own. The last test uses
 * no file: it drives an Engine and records what its listener hears.
 */
#include "engine/platform/SettingsFile.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DataFolder.h"
#include "platform/FolderFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class SettingsFile : public platform::FolderTest {
protected:
    SettingsFile() { dw::setPersistentDataPath(folder); }
    ~SettingsFile() override { dw::setPersistentDataPath({}); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void write(const std::string& text) const { std::ofstream(folder / "Settings.json") << text; }
};

TEST_F(SettingsFile, SavedSettingsComeBackBesideTheSaveNotInIt) {
    dw::Settings s;
    s.musicVolume = 0.25f;
    s.effectsVolume = 0.0f;
    s.screenShake = false;
    s.fullScreen = true;
    s.touchSize = 1.4f;
    s.touchOpacity = 0.5f;
    s.keys = {{"jump", "j"}, {"attack", "left shift"}};
    s.buttons = {{"lever", "pad rightshoulder"}};
    s.rumble = false;
    s.gameSpeed = 70;
    dw::saveSettingsFile(s);
    EXPECT_EQ(names(), std::vector<std::string>{"Settings.json"});
    const dw::LoadedSettings back = dw::loadSettingsFile();
    EXPECT_EQ(back.settings, s);
    EXPECT_TRUE(back.problem.empty());
}

TEST_F(SettingsFile, NoFileGivesTheDefaultsAndMissingMembersTheirDefault) {
    EXPECT_EQ(dw::loadSettingsFile().settings, dw::Settings{});
    // An unknown member does not make the file unreadable; it is passed over.
    write(R"({"screenShake": false, "somethingNewer": 3})");
    dw::Settings expected;
    expected.screenShake = false;
    EXPECT_EQ(dw::loadSettingsFile().settings, expected);
}

TEST_F(SettingsFile, NumbersOutOfRangeAreBroughtIntoIt) {
    write(R"({"musicVolume": 7, "effectsVolume": -1, "touchSize": 0.1, "touchOpacity": 0,
              "gameSpeed": 20})");
    const dw::Settings s = dw::loadSettingsFile().settings;
    EXPECT_EQ(s.gameSpeed, dw::Settings::kMinGameSpeed);
    EXPECT_EQ(s.musicVolume, 1.0f);
    EXPECT_EQ(s.effectsVolume, 0.0f);
    EXPECT_EQ(s.touchSize, dw::Settings::kMinTouchSize);
    EXPECT_EQ(s.touchOpacity, dw::Settings::kMinTouchOpacity);
}

// A file the game cannot read is kept aside under another name, never overwritten: the run goes
// on with the defaults and says once what happened.
TEST_F(SettingsFile, AnUnreadableFileIsKeptAsideAndTheDefaultsApply) {
    // Broken JSON, a wrong top-level type and wrongly typed members all reject the whole file. So
    // does the fraction 0.5 for gameSpeed, while a whole number out of range, such as 20, is only
    // raised to the minimum.
    for (const std::string bad :
         {"{\"musicVolume\": ", "[1, 2]", R"({"screenShake": "yes"})", R"({"touchSize": "big"})",
          R"({"keys": ["j"]})", R"({"buttons": {"jump": 3}})", R"({"gameSpeed": 0.5})"}) {
        // Emptied for each case, or the file kept aside by the previous one would break the count
        // below.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        write(bad);
        const dw::LoadedSettings loaded = dw::loadSettingsFile();
        EXPECT_EQ(loaded.settings, dw::Settings{}) << bad;
        EXPECT_TRUE(loaded.canSave) << bad;
        EXPECT_NE(loaded.problem.find("Settings.json.unreadable-"), std::string::npos)
            << loaded.problem;
        const auto files = names();
        // One file means the bad one was renamed, not copied; the checks below index files[0], so
        // this must stop the test.
        ASSERT_EQ(files.size(), 1u) << bad;
        EXPECT_TRUE(files[0].starts_with("Settings.json.unreadable-")) << files[0];
        EXPECT_EQ(dw::readWholeFile(folder / files[0]), bad);
    }
}

TEST(Settings, TheEngineTellsItsListenerOfRealChangesOnly) {
    dw::Engine engine;
    std::vector<dw::Settings> heard;
    engine.setSettingsListener([&](const dw::Settings& s) { heard.push_back(s); });
    dw::Settings s;
    engine.changeSettings(s);
    EXPECT_TRUE(heard.empty());
    s.musicVolume = 5.0f;
    engine.changeSettings(s);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].musicVolume, 1.0f);
    EXPECT_EQ(engine.settings().musicVolume, 1.0f);
    // s still holds 5.0, which is limited to 1.0 before the comparison; that equals the stored
    // value, so the listener stays silent.
    engine.changeSettings(s);
    EXPECT_EQ(heard.size(), 1u);
}

} // namespace

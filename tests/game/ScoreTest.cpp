/*
 * Pins down the values the static `Score` record starts with and what `Reset` does to them.
 * `firstUseMismatches` compares the record with those values, and `playSomeGame` moves it away
 * from them. A new field belongs in both functions, or a `Reset` that forgets it goes unnoticed.
 */
#include "SaveFixture.h"

#include "engine/audio/AudioClip.h"

#include <cstdio>
#include <cstdlib>

using DefaultNamespace::Score;

namespace {

// Every field against the value a fresh run of the app gives it; the names of those that differ.
std::string firstUseMismatches() {
    // Collects the name of each differing field, followed by a space, so one failure message lists
    // them all. An empty string means the record is as on first use.
    std::string bad;
    auto check = [&](bool ok, const char* name) {
        if (!ok) {
            bad += std::string(name) + " ";
        }
    };
    check(Score::CurrentlySelectedLocale.empty(), "CurrentlySelectedLocale");
    check(Score::location == dw::Vec2(0, 0), "location");
    check(Score::checkpointPosition == dw::Vec2(0, 0), "checkpointPosition");
    check(Score::CurrentCheckpoint == 1, "CurrentCheckpoint");
    check(Score::currentCollectibleAmount == 0, "currentCollectibleAmount");
    check(Score::totalCollectibles == 0, "totalCollectibles");
    check(Score::Collectibles.empty(), "Collectibles");
    check(Score::currentFragments == 0, "currentFragments");
    check(Score::CurrentLevel == 1, "CurrentLevel");
    check(!Score::Continuing, "Continuing");
    check(Score::NewPlayer, "NewPlayer");
    check(Score::Hearts == 3, "Hearts");
    check(Score::InjuryCounter == 0, "InjuryCounter");
    check(!Score::IsMoving, "IsMoving");
    check(!Score::LookingL, "LookingL");
    check(Score::LookingR, "LookingR");
    check(Score::FinishedDialogues.empty(), "FinishedDialogues");
    check(Score::Levers.empty(), "Levers");
    check(Score::Spiders.empty(), "Spiders");
    check(Score::SpiderWebs.empty(), "SpiderWebs");
    check(Score::MainClip == nullptr, "MainClip");
    check(Score::TouchesInUse.empty(), "TouchesInUse");
    check(!Score::BossHealthDown, "BossHealthDown");
    check(!Score::IsDefeated, "IsDefeated");
    check(Score::ManagementCounter == 0, "ManagementCounter");
    check(Score::Queue == 0, "Queue");
    return bad;
}

// Gives each field that `firstUseMismatches` checks a value other than its first-use one; a field
// left at its default would pass whether or not `Reset` touched it.
void playSomeGame() {
    Score::CurrentlySelectedLocale = {"ru"};
    Score::location = {12, -4};
    Score::checkpointPosition = {10, -4};
    Score::CurrentCheckpoint = 5;
    Score::currentCollectibleAmount = 30;
    Score::totalCollectibles = 2;
    Score::Collectibles = {3001, 3002};
    Score::currentFragments = 2;
    Score::CurrentLevel = 5;
    Score::Continuing = true;
    Score::NewPlayer = false;
    Score::Hearts = 1;
    Score::InjuryCounter = 4;
    Score::IsMoving = true;
    Score::LookingL = true;
    Score::LookingR = false;
    Score::FinishedDialogues = {3, 4};
    Score::Levers = {"lever 1"};
    Score::Spiders = {3005};
    Score::SpiderWebs = {3007};
    // Static, because the record keeps a bare pointer to the clip and reads it after this function
    // has returned.
    static const dw::AudioClip clip;
    Score::MainClip = &clip;
    Score::TouchesInUse = {2};
    Score::BossHealthDown = true;
    Score::IsDefeated = true;
    Score::ManagementCounter = 6;
    Score::Queue = 3;
}

} // namespace

TEST(Score, AFreshRunHoldsTheFirstUseValues) {
    // A new process, so no other test has touched the record yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program again for the child process, so the static
    // fields are initialised afresh there. The child reports through its exit code, 0 for no
    // mismatch, and its stderr must contain "differ: " followed directly by the line end. On a
    // mismatch the names stand in between and appear in the failure output.
    EXPECT_EXIT(
        {
            const std::string bad = firstUseMismatches();
            std::fprintf(stderr, "differ: %s\n", bad.c_str());
            std::exit(bad.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "differ: \n");
}

TEST(Score, ResetGivesANewGameButKeepsLocaleMusicAndTouches) {
    playSomeGame();
    // Remembered before the reset, since the clip is local to `playSomeGame` and cannot be named
    // here.
    const dw::AudioClip* clip = Score::MainClip;
    Score::Reset();
    EXPECT_EQ(Score::CurrentlySelectedLocale, dw::LocaleId{"ru"});
    EXPECT_EQ(Score::MainClip, clip);
    EXPECT_EQ(Score::TouchesInUse, std::unordered_set<int>{2});
    // Put the three back; everything else must now be as on first use.
    Score::CurrentlySelectedLocale = {};
    // Together with the final check this also leaves the shared record clean for the tests that
    // follow in this process.
    Score::MainClip = nullptr;
    Score::TouchesInUse = {};
    EXPECT_EQ(firstUseMismatches(), "");
}

// Needs the fixture for its `ManageData` and a data folder of its own, unlike the tests above.
class ScoreReset : public SaveFixture {};

TEST_F(ScoreReset, WritesNoFile) {
    playSomeGame();
    data->SaveData();
    const std::string saved = readText(savePath());
    // `Reset` changes memory only: the record is back at level 1 while the file still says level
    // 5.
    Score::Reset();
    EXPECT_EQ(readText(savePath()), saved);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"SaveData.json"});
}

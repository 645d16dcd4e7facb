/*
 * Plays each rule about revisiting levels in a world of its own and checks what is counted, saved
 * and resumed. The game's progress lives in the static Score and in the save file, while levels
 * reached and best tallies live in a separate chapters record. A rule puts a known game in place,
 * usually enters a visit from the main menu, and calls the handlers of drops, checkpoints or level
 * ends directly. Restarting the world and then calling SavedGame::ReadAtStart stands for closing
 * and reopening the app.
 */
#include "ChaptersFixture.h"

#include "ChaptersEntry.h"
#include "Checkpoint.h"
#include "CollectibleId.h"
#include "Continuing/GoMain.h"
#include "EndLevel.h"
#include "ItemCollector.h"
#include "SavedGame.h"

#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>

using DefaultNamespace::Score;

namespace {

/// A game left in Level 2 at (1190, 807) with two hearts, Level 1 done but for its first drop.
void gameInLevelTwo() {
    // Score is static, so values from the rule before would otherwise remain.
    Score::Reset();
    Score::NewPlayer = false;
    // Levels are stored by build index, which is not the number in their name: 3 is Level 1, 4 is
    // Level 2 and 5 is Level 3.
    Score::CurrentLevel = 4;
    Score::location = {1190.0f, 807.0f};
    Score::Hearts = 2;
    Score::currentFragments = 1;
    // Ids 1002 to 1014 are 13 of Level 1's 14 drops, with 1001 left to find. The amount is a
    // separate field and has to be set to match.
    for (std::int64_t id = 1002; id <= 1014; ++id) {
        Score::Collectibles.insert(id);
    }
    Score::currentCollectibleAmount = 13;
    Score::FinishedDialogues = {3};
    ManageData::Write();
}

/// What "continue" resumes in the saved file: level, place and hearts.
void expectResumesInLevelTwo(chapters::World& w) {
    // Reads the file and not Score, because a visit may change the values in memory as long as the
    // saved place stays put.
    const dw::Json saved = w.saved();
    EXPECT_EQ(saved.at("CurrentLevel"), 4);
    EXPECT_FLOAT_EQ(saved.at("location").at("x").get<float>(), 1190.0f);
    EXPECT_FLOAT_EQ(saved.at("location").at("y").get<float>(), 807.0f);
    EXPECT_EQ(saved.at("Hearts"), 2);
    EXPECT_EQ(saved.at("NewPlayer"), false);
}

/// From the main menu into a visit of `buildIndex`, a few frames in.
void visit(chapters::World& w, int buildIndex) {
    w.load("Main Menu");
    Chapters::StartVisit(buildIndex);
    w.steps(5);
    // A failed ASSERT leaves only this function; the rule that called it carries on.
    ASSERT_EQ(w.scene().buildIndex(), buildIndex);
    ASSERT_TRUE(Chapters::Visiting());
}

// Throws if the active scene has no drop with this id.
dw::Object& drop(chapters::World& w, std::int64_t id) {
    return w.find([id](dw::Object& o) {
        const auto* c = o.getComponent<CollectibleId>();
        return c != nullptr && c->id == id;
    });
}

// Calls the collector's handler directly, so the heroine need not walk there and nothing depends
// on physics.
void touch(chapters::World& w, dw::Object& thing) {
    w.heroine().getComponent<ItemCollector>()->OnTriggerEnter(thing);
}

struct Rule {
    const char* what;
    std::function<void(chapters::World&)> play;
};

const Rule kRules[] = {
    {"a level is reached in this game or an earlier one; the others are locked",
     [](chapters::World& w) {
         gameInLevelTwo();
         // Only Level 6 is recorded as reached, while the saved game accounts for Levels 1 and 2,
         // so the page has to combine both sources. The file is written before start, which
         // forgets the record so that it is read again.
         ChaptersFile::Save({{"Level 6"}, {}});
         w.start();
         SavedGame::ReadAtStart();
         dw::Localization::setSelectedLocale({"en"});
         w.load("Chapters");
         for (const char* scene : {"Level 1", "Level 2", "Level 3", "Level 4", "Level 5", "Level 6",
                                   "Level 7", "Fight"}) {
             const dw::Object& entry = *w.scene().findPath(std::string("Canvas/") + scene);
             const bool open = std::string(scene) == "Level 1" || std::string(scene) == "Level 2" ||
                               std::string(scene) == "Level 6";
             EXPECT_EQ(entry.getComponent<dw::Button>()->interactable(), open) << scene;
             const std::string tally = entry.getComponent<ChaptersEntry>()->tally.get()->text;
             if (!open) {
                 EXPECT_EQ(tally, "Not reached yet") << scene;
             }
         }
         // 13/14 reflects the missing drop 1001, and the fragment comes from currentFragments
         // being 1.
         EXPECT_EQ(w.scene().findPath("Canvas/Level 1")->getComponent<ChaptersEntry>()->tally->text,
                   "Drops 13/14    Webs 0/8\nSpiders 0/3    Fragment 1/1");
         EXPECT_EQ(dw::focusedButton(),
                   w.scene().findPath("Canvas/Level 1")->getComponent<dw::Button>());
     }},
    {"a drop taken in a visit counts once and stays after quitting",
     [](chapters::World& w) {
         gameInLevelTwo();
         visit(w, 3);
         dw::Object& first = drop(w, 1001);
         touch(w, first);
         // The second touch must change nothing: the amount goes from 13 to 14, not 15.
         touch(w, first);
         EXPECT_EQ(Score::currentCollectibleAmount, 14);
         // Closed without leaving: the next run reads the file.
         w.start();
         SavedGame::ReadAtStart();
         EXPECT_TRUE(Score::Collectibles.contains(1001));
         EXPECT_EQ(Score::currentCollectibleAmount, 14);
         expectResumesInLevelTwo(w);
         EXPECT_EQ(Chapters::Shown("Level 1").drops, 14);
     }},
    {"checkpoints and \"m\" in a visit leave \"continue\" where the game was",
     [](chapters::World& w) {
         gameInLevelTwo();
         visit(w, 3);
         // The level's first checkpoint is passed over, so that the one touched lies further on.
         Checkpoint& later = *w.find([](dw::Object& o) {
                                   const auto* c = o.getComponent<Checkpoint>();
                                   return c != nullptr && !c->firstCheckpointOfLevel;
                               }).getComponent<Checkpoint>();
         later.OnTriggerEnter(w.heroine());
         expectResumesInLevelTwo(w);
         // The flag is set by hand because the world runs without input.
         w.heroine().getComponent<GoMain>()->goToMain = true;
         w.steps(3);
         EXPECT_EQ(w.sceneName(), "Main Menu");
         EXPECT_FALSE(Chapters::Visiting());
         expectResumesInLevelTwo(w);
         // The result is the build index of Level 2, although the visit was to index 3.
         EXPECT_EQ(SavedGame::Continue(), 4);
     }},
    {"a visit's level end saves and leads to the main menu, not on",
     [](chapters::World& w) {
         gameInLevelTwo();
         visit(w, 3);
         touch(w, drop(w, 1001));
         w.find([](dw::Object& o) { return o.getComponent<EndLevel>() != nullptr; })
             .getComponent<EndLevel>()
             ->OnTriggerEnter(w.heroine());
         w.steps(3);
         EXPECT_EQ(w.sceneName(), "Main Menu");
         expectResumesInLevelTwo(w);
         EXPECT_EQ(w.saved().at("Collectibles").size(), 14u);
     }},
    {"a fragment counts in a visit only as the next one the game lacks",
     [](chapters::World& w) {
         gameInLevelTwo();
         // The game holds one fragment, so Level 2's is next. Taking Level 3's first leaves the
         // count at 1; Level 2's then raises it to 2.
         visit(w, 5);
         touch(w, *w.engine().scenes().findWithTag("Fragment"));
         EXPECT_EQ(w.saved().at("currentFragments"), 1) << "Level 3's, taken before Level 2's";
         w.load("Main Menu");
         visit(w, 4);
         touch(w, *w.engine().scenes().findWithTag("Fragment"));
         EXPECT_EQ(w.saved().at("currentFragments"), 2);
     }},
    {"the Ending's new game keeps the levels reached and their best tallies",
     [](chapters::World& w) {
         gameInLevelTwo();
         Score::Collectibles.insert(1001);
         // The thousands of an id give its level: two of these webs belong to Level 1 and one to
         // Level 2, as the tallies below show.
         Score::SpiderWebs = {1001, 1002, 2001};
         w.load("Level 2");
         w.load("Ending");
         EXPECT_EQ(w.saved().at("NewPlayer"), true);
         EXPECT_TRUE(w.saved().at("Collectibles").empty());
         // The first pass checks the record in memory, and the second checks it again after a
         // restart, when it can only come from the file.
         for (int run = 0; run < 2; ++run) {
             EXPECT_TRUE(Chapters::Reached("Level 1"));
             EXPECT_TRUE(Chapters::Reached("Level 2"));
             EXPECT_FALSE(Chapters::Reached("Level 3"));
             EXPECT_EQ(Chapters::Shown("Level 1"), (ChaptersTally{14, 2, 0, true}));
             EXPECT_EQ(Chapters::Shown("Level 2"), (ChaptersTally{0, 1, 0, false}));
             // And in the next run of the app, from the file.
             w.start();
             SavedGame::ReadAtStart();
         }
         // The new game finds less: the best stays.
         Score::Collectibles = {1003};
         // Remember merges the current game into the record, and the higher count wins: 1 drop now
         // against 14 before leaves 14.
         Chapters::Remember();
         EXPECT_EQ(Chapters::Shown("Level 1").drops, 14);
     }},
    {"an unreadable chapters file is kept aside and the chapters start anew",
     [](chapters::World& w) {
         // The JSON is cut off before its closing brace. It is written before the level loads, so
         // that the record is first read from this damaged file.
         std::ofstream(w.data / "Chapters.json") << "{\"reached\": 3";
         gameInLevelTwo();
         w.load("Level 2");
         bool kept = false;
         for (const auto& e : std::filesystem::directory_iterator(w.data)) {
             // Only the start of the name is compared, since what follows the dash varies.
             kept = kept || e.path().filename().string().starts_with("Chapters.json.unreadable-");
         }
         EXPECT_TRUE(kept);
         w.start();
         // Finding Level 2 after a restart shows that a new, readable file took the damaged one's
         // place.
         EXPECT_TRUE(Chapters::Record().reached.contains("Level 2"));
     }},
};

TEST(ChaptersRules, Table) {
    for (const Rule& rule : kRules) {
        SCOPED_TRACE(rule.what);
        // The same folder name serves every rule: each world is destroyed at the end of its pass,
        // which removes its files and forgets the record before the next begins.
        chapters::World w("rules");
        rule.play(w);
    }
}

} // namespace

/*
 * Checks when a DialogStarter hands its blocks to the manager: on the player's entry in a level,
 * at once in "Darkness". Two records decide whether it may: the starter's own flag, and the set of
 * finished scenes, kept by build index across visits. Tests step a frame before reporting an
 * entry, then press through the talk with finish().
 */
#include "DialogStarter.h"
#include "DialogueFixture.h"

namespace {

using DS = DefaultNamespace::Score;

class Starter : public DialogueTest {
protected:
    DialogStarter& build(const std::string& sceneName) {
        enter(sceneName);
        buildDialogUi();
        player = &scene->createObject("Yuri");
        player->setTag("Player");
        DialogStarter& s = scene->createObject("dialog trigger").addComponent<DialogStarter>();
        s.dialogs = {block("You", "hottie hey", {"one"}), block("Yuri", "yuri yay", {"four"})};
        return s;
    }
    // Advances until the dialogue is over; in "Darkness" its scene, and the manager, go with it.
    void finish() {
        // Asks Instance on each pass, since the plain manager pointer would dangle once the last
        // press has unloaded "Darkness".
        while (DialogManager::Instance && DialogManager::Instance->dialogActive) {
            typeOut();
            press("space");
            step(2);
        }
    }
    dw::Object* player = nullptr;
};

TEST_F(Starter, PlayerEnteringStartsTheDialogueOnce) {
    DialogStarter& s = build("Level 1");
    step();
    EXPECT_FALSE(manager->dialogActive);
    // An object without the "Player" tag starts nothing and does not use up the starter.
    s.reportTriggerEnter(scene->createObject("spider"));
    EXPECT_FALSE(manager->dialogActive);
    s.reportTriggerEnter(*player);
    EXPECT_TRUE(manager->dialogActive);
    // Despite its name this turns true as soon as the dialogue has started, not when it is over.
    EXPECT_TRUE(s.dialogFinished());
    finish();
    s.reportTriggerEnter(*player);
    EXPECT_FALSE(manager->dialogActive) << "a second entry starts nothing";
    EXPECT_TRUE(DS::FinishedDialogues.contains(3));
}

TEST_F(Starter, EntryWhileAnotherDialogueShowsStartsNothing) {
    DialogStarter& s = build("Level 2");
    step();
    manager->ShowDialog({block("Yuri", "yuri hm", {"three"})});
    s.reportTriggerEnter(*player);
    // A refused entry leaves the flag unset, so the later entry still works. The two blocks
    // counted at the end are the starter's own; the other dialogue had one.
    EXPECT_FALSE(s.dialogFinished());
    finish();
    s.reportTriggerEnter(*player);
    EXPECT_TRUE(manager->dialogActive);
    EXPECT_EQ(manager->dialogs.size(), 2u);
}

TEST_F(Starter, DialogueFinishedInAnEarlierVisitDoesNotPlayAgain) {
    // 4 is the build index of "Level 2".
    DS::FinishedDialogues.insert(4);
    DialogStarter& s = build("Level 2");
    step();
    s.reportTriggerEnter(*player);
    EXPECT_FALSE(manager->dialogActive);
}

// The Level 7 fade holds the talk until it has cleared: a starter entered meanwhile starts
// nothing and keeps its turn for when the talk is over.
TEST_F(Starter, LevelSevenFadeHoldsTheTalkAndTheStarterKeepsItsTurn) {
    DialogStarter& s = build("Level 7");
    std::vector<Dialog> six(6, block("You", "hottie hey", {"one"}));
    manager->ShowDialog(six);
    typeOut();
    press("space");
    step(2); // block 1 of 6: the fade hides the box
    press("space");
    step(2);
    EXPECT_EQ(manager->currentDialog, 1) << "a press turned a line under the fade";
    s.reportTriggerEnter(*player);
    EXPECT_FALSE(s.dialogFinished());
    manager->SetTextAfterFade();
    // Until this flag is cleared no press turns a line, and finish() would loop without end.
    fadeAnimator->setBool(DialogManager::Fade1, false);
    finish();
    s.reportTriggerEnter(*player);
    EXPECT_TRUE(manager->dialogActive);
    EXPECT_TRUE(s.dialogFinished());
}

// A line that says what she did: the dialogue says the case the count has when it starts.
TEST_F(Starter, CountedLinesSayWhatSheDid) {
    struct Case {
        int fragments;
        const char* says;
    };
    const Case cases[] = {{0, "none"}, {1, "some"}, {5, "some"}, {6, "all"}, {7, "all"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragments);
        DS::Reset();
        DS::currentFragments = c.fragments;
        DialogStarter& s = build("Level 7");
        s.dialogs = {block("You", "hottie hey", {"one", "found"}),
                     block("Yuri", "yuri yay", {"four"})};
        // Each number is the highest count its text covers: 0 says "found_none", 1 to 5 say
        // "found_some", and from 6 on the line keeps its own text, "found".
        s.countedLines = {{{"Talk", "found"},
                           "fragments",
                           {{0, {"Talk", "found_none"}}, {5, {"Talk", "found_some"}}}}};
        step();
        s.reportTriggerEnter(*player);
        typeOut();
        press("space");
        step(2);
        typeOut();
        // The "all" case has no suffix, as it is the line itself.
        const std::string key =
            std::string("found") + (std::string(c.says) == "all" ? "" : std::string("_") + c.says);
        EXPECT_EQ(label->text, dw::Localization::text("Talk", key));
    }
}

TEST_F(Starter, DarknessStartsAtOnceAndLoadsTheNextSceneWhenDone) {
    build("Darkness");
    // No entry is reported: the first frame alone has to start the dialogue.
    step();
    EXPECT_TRUE(manager->dialogActive);
    finish();
    EXPECT_EQ(engine.scenes().active().name(), "Level 1");
    EXPECT_TRUE(DS::FinishedDialogues.contains(2));
}

TEST_F(Starter, DarknessFinishedBeforeMovesOnInItsFirstFrame) {
    DS::FinishedDialogues.insert(2);
    build("Darkness");
    step();
    EXPECT_EQ(engine.scenes().active().name(), "Level 1");
}

TEST_F(Starter, OutsideDarknessAFinishedDialogueLoadsNothing) {
    DialogStarter& s = build("Level 3");
    step();
    s.reportTriggerEnter(*player);
    finish();
    // A few more frames, so that a scene load arriving late would still be noticed.
    step(5);
    EXPECT_EQ(engine.scenes().active().name(), "Level 3");
}

} // namespace

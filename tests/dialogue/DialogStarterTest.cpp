/*
 * Checks when a DialogStarter opens its dialogue and when its single turn counts as spent. The
 * tests build a scene by name, report trigger entries by hand and play the dialogue out through
 * the manager. The scene name picks the case: its build index is the number kept in
 * Score::FinishedDialogues, while "Darkness" and "Level 7" follow rules of their own. That set
 * outlives a scene, so a test can fill it beforehand to stand for an earlier visit.
 */
#include "DialogStarter.h"
#include "DialogueFixture.h"

namespace {

using DS = DefaultNamespace::Score;

class Starter : public DialogueTest {
protected:
    // `enter` has to come first, because it sets the scene that the rest is created in. No frame
    // is stepped here, so a test can still act before the starter's first one.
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
    s.reportTriggerEnter(scene->createObject("spider"));
    EXPECT_FALSE(manager->dialogActive);
    s.reportTriggerEnter(*player);
    EXPECT_TRUE(manager->dialogActive);
    EXPECT_TRUE(s.dialogFinished());
    finish();
    s.reportTriggerEnter(*player);
    EXPECT_FALSE(manager->dialogActive) << "a second entry starts nothing";
    // "Level 1" is entry 3 of kScenes, counting "Main Menu" as 0.
    EXPECT_TRUE(DS::FinishedDialogues.contains(3));
}

TEST_F(Starter, EntryWhileAnotherDialogueShowsStartsNothing) {
    DialogStarter& s = build("Level 2");
    step();
    manager->ShowDialog({block("Yuri", "yuri hm", {"three"})});
    s.reportTriggerEnter(*player);
    // A refused entry leaves the turn unspent here, unlike the one after the fade in "Level 7".
    EXPECT_FALSE(s.dialogFinished());
    finish();
    s.reportTriggerEnter(*player);
    EXPECT_TRUE(manager->dialogActive);
    // The starter's dialogue has two blocks and the earlier one had one, so the size tells which
    // is showing.
    EXPECT_EQ(manager->dialogs.size(), 2u);
}

TEST_F(Starter, DialogueFinishedInAnEarlierVisitDoesNotPlayAgain) {
    DS::FinishedDialogues.insert(4);
    DialogStarter& s = build("Level 2");
    step();
    s.reportTriggerEnter(*player);
    EXPECT_FALSE(manager->dialogActive);
}

TEST_F(Starter, LevelSevenFadeSpendsTheStartersTurn) {
    DialogStarter& s = build("Level 7");
    std::vector<Dialog> six(6, block("You", "hottie hey", {"one"}));
    manager->ShowDialog(six);
    typeOut();
    press("space");
    step(2); // block 1 of 6: the fade hides the box
    finish();
    s.reportTriggerEnter(*player);
    EXPECT_FALSE(manager->dialogActive);
    EXPECT_TRUE(s.dialogFinished()) << "declined by the fade, and still spent";
}

TEST_F(Starter, DarknessStartsAtOnceAndLoadsTheNextSceneWhenDone) {
    build("Darkness");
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
    // Gives a scene load time to happen, had one been requested.
    step(5);
    EXPECT_EQ(engine.scenes().active().name(), "Level 3");
}

} // namespace

/*
 * Exercises the Buttons menu component in a running engine: a test enters a scene, adds the menu,
 * steps so that it starts, then calls a handler or sends a key and checks the outcome. State lives
 * in three places that can disagree: the shared record Score, the save file read back through
 * saved(), and the language selected in dw::Localization. Several tests give them different values
 * to pin down which one wins. What the menu should find at its start has to be in place before the
 * first step; values set after that step stand in for play since then.
 */
#include "MenusFixture.h"

#include "PlayerLife.h"
#include "SavedLocale.h"

#include "engine/i18n/LocalizedSprite.h"

using DefaultNamespace::Score;

namespace {

// One row of the scene table. press is a pointer to a Buttons member, so a row calls its handler
// directly instead of going through a clicked widget.
struct SceneChange {
    const char* what;
    void (Buttons::*press)();
    const char* expected;
};

} // namespace

TEST_F(MenusTest, EachMainMenuButtonLeadsToItsScene) {
    const SceneChange cases[] = {
        {"new game", &Buttons::NextScene, "Opening"},
        {"controls", &Buttons::Controls, "Controls"},
        {"credits", &Buttons::FurtherCredits, "Credits 2"},
        {"language", &Buttons::LanguageSelectionButtonLol, "Language Selection"},
    };
    // A row ends in another scene, so the next one enters the main menu again and adds a new
    // Buttons there.
    for (const SceneChange& c : cases) {
        SCOPED_TRACE(c.what);
        enter("Main Menu");
        Buttons& menu = addMenu();
        step();
        (menu.*c.press)();
        EXPECT_EQ(stepUntilSceneChanges(), c.expected);
    }
}

TEST_F(MenusTest, NewGameWaitsForTheClickThenResetsTheRecord) {
    enter("Main Menu");
    Buttons& menu = addMenu();
    step();
    // Filled after the first step, because the main menu applies the save file when it starts and
    // would replace values set earlier. The reset must empty the collectibles but leave the
    // language "de" alone.
    Score::Collectibles = {1001, 1002};
    Score::CurrentlySelectedLocale = {"de"};
    menu.NextScene();
    step();
    EXPECT_EQ(engine.scenes().active().name(), "Main Menu") << "loaded before the click ended";
    // A second press while the click plays changes nothing.
    menu.NextScene();
    EXPECT_EQ(stepUntilSceneChanges(), "Opening");
    EXPECT_TRUE(Score::Collectibles.empty());
    EXPECT_EQ(Score::CurrentlySelectedLocale.code, "de");
}

TEST_F(MenusTest, ContinueSavesAndResumesTheSavedLevelEvenOverAPendingNewGame) {
    enter("Main Menu");
    Buttons& menu = addMenu();
    step();
    Score::NewPlayer = false;
    Score::CurrentLevel = 3;
    // This leaves a load of "Opening" pending. Continue has to replace it, and the new game's
    // reset must not reach the progress: level 3 is still what gets saved and "Level 1" is what
    // opens.
    menu.NextScene();
    menu.Continue();
    EXPECT_EQ(stepUntilSceneChanges(), "Level 1");
    EXPECT_TRUE(Score::Continuing);
    EXPECT_TRUE(saved().Continuing);
    EXPECT_EQ(saved().CurrentLevel, 3);
}

TEST_F(MenusTest, ContinueIntoASceneThisVersionLacksStartsLevelOneWithTheProgress) {
    unbuild("Level 5");
    enter("Main Menu");
    Buttons& menu = addMenu();
    step();
    Score::NewPlayer = false;
    // CurrentLevel is a build index, and 7 has no scene to load once "Level 5" is taken out.
    // Continue then falls back to index 3, "Level 1", writes that index to the file and clears
    // Continuing, while collectible 5001 survives.
    Score::CurrentLevel = 7;
    Score::location = {500.0f, 60.0f};
    Score::Collectibles = {5001};
    menu.Continue();
    EXPECT_EQ(stepUntilSceneChanges(), "Level 1");
    EXPECT_FALSE(Score::Continuing);
    EXPECT_EQ(saved().CurrentLevel, 3);
    EXPECT_EQ(saved().Collectibles, std::vector<std::int64_t>{5001});
}

TEST_F(MenusTest, QuitEndsTheGame) {
    enter("Main Menu");
    Buttons& menu = addMenu();
    step();
    // Unlike a new game, quitting waits for nothing: the request is visible without another step.
    menu.EndGame();
    EXPECT_TRUE(engine.quitRequested());
}

// before is the button's state ahead of the menu's start, expected the state after it. Where the
// menu must decide, the two differ, so a menu that does nothing fails; in the last two rows they
// are equal, so a menu that meddles fails.
TEST_F(MenusTest, ContinueButtonFollowsTheSavedProgressPerScene) {
    struct Case {
        const char* scene;
        bool newPlayer;
        int level;
        bool before;
        bool expected;
    };
    const Case cases[] = {
        {"Main Menu", true, 3, true, false},
        {"Main Menu", false, 3, false, true},
        {"Main Menu", false, 10, false, true},
        // A build index that is no level is no progress, never a failed load.
        {"Main Menu", false, 1, true, false},
        {"Main Menu", false, 42, true, false},
        {"End Menu", false, 5, false, true},
        {"Credits 2", false, 5, false, true},
        // Left alone: the language menu, and other scenes with progress.
        {"Language Selection", true, 3, true, true},
        {"Controls", false, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.newPlayer ? " new player" : " with progress") +
                     " in " + std::to_string(c.level));
        Score::NewPlayer = c.newPlayer;
        Score::CurrentLevel = c.level;
        ManageData().SaveData();
        enter(c.scene);
        Buttons& menu = addMenu();
        dw::Button& cont = addButton("Continue");
        cont.setInteractable(c.before);
        // The link has to exist before the step, since the menu sets the button's state when it
        // starts.
        menu.continueButton = dw::ComponentRef<dw::Button>(&cont);
        step();
        EXPECT_EQ(cont.interactable(), c.expected);
    }
}

// Order matters in the end menu's start: Continue is judged on the saved progress first, and
// NewPlayer turns true in the record afterwards. The file must keep false, or the progress at
// level 9 could no longer be continued later.
TEST_F(MenusTest, EndMenuMarksANewPlayerInMemoryOnly) {
    Score::NewPlayer = false;
    Score::CurrentLevel = 9;
    ManageData().SaveData();
    enter("End Menu");
    Buttons& menu = addMenu();
    dw::Button& cont = addButton("Continue");
    menu.continueButton = dw::ComponentRef<dw::Button>(&cont);
    step();
    EXPECT_TRUE(cont.interactable());
    EXPECT_TRUE(Score::NewPlayer);
    EXPECT_FALSE(saved().NewPlayer);
}

// The end menu says "The end" only to a player whose story has reached its ending; the credits
// open it from the main menu too. Quitting stays offered where the game can close its window.
TEST_F(MenusTest, EndMenuSaysTheEndOnlyOnceTheStoryIsOver) {
    // Looked up by name, so this row follows the build order if scenes are added or moved.
    const int ending = engine.scenes().buildIndexOf("Ending");
    for (const auto& [level, shown] : {std::pair{ending, true}, {9, false}, {3, false}}) {
        SCOPED_TRACE(level);
        Score::NewPlayer = false;
        Score::CurrentLevel = level;
        ManageData().SaveData();
        enter("End Menu");
        Buttons& menu = addMenu();
        dw::Object& title = scene->createObject("Title");
        dw::Object& quit = scene->createObject("Quit");
        menu.theEnd = title.ref();
        menu.quitButton = quit.ref();
        step();
        EXPECT_EQ(title.activeSelf(), shown);
        EXPECT_TRUE(quit.activeSelf());
    }
}

class LanguageMenu : public MenusTest {
protected:
    // Builds the language scene and returns its menu, not yet started, so a test can still change
    // buttons before the first step. The creation order is the index used throughout: 0 English, 1
    // Georgian, 2 Toki Pona, 3 Russian, 4 German.
    Buttons& build() {
        enter("Language Selection");
        Buttons& menu = addMenu();
        menu.object().addComponent<FindingLocales>();
        dw::Object& list = scene->createObject("languageSelection");
        for (const char* name : {"English", "Georgian", "Toki Pona", "Russian", "German"}) {
            buttons.push_back(&addButton(name, &list));
            // The sprite marks the chosen language here, not a disabled state; chosen() compares
            // the displayed sprite with it while requiring the button to stay interactable.
            buttons.back()->disabledSprite = dw::SpriteRef(&chosenLook);
        }
        // In this scene quickMenu refers to the list whose children are the language buttons, not
        // to a panel that opens and closes.
        menu.quickMenu = list.ref();
        dw::Object& badge = scene->createObject("Badge");
        badge.addComponent<dw::Image>();
        dw::LocalizedSprite& sprite = badge.addComponent<dw::LocalizedSprite>();
        sprite.sprites.en = dw::SpriteRef(&english);
        // Switched off first, so finding it enabled later shows that the menu turned it on.
        sprite.setEnabled(false);
        localised = &sprite;
        menu.buttonsToLocalise = {badge.ref()};
        return menu;
    }
    /// Which language buttons look chosen; every one stays a button the focus can rest on.
    std::vector<bool> chosen() const {
        std::vector<bool> out;
        for (const dw::Button* b : buttons) {
            EXPECT_TRUE(b->interactable()) << b->object().name();
            out.push_back(b->getComponent<dw::Image>()->displayedSprite() == b->disabledSprite);
        }
        return out;
    }
    std::vector<dw::Button*> buttons;
    dw::LocalizedSprite* localised = nullptr;
    // The scene's components get these sprites by address, so they are members rather than locals
    // of build().
    dw::Sprite english;
    dw::Sprite chosenLook;
};

// The file says "tok" and the record "ru", and Hearts changes after the save. Applying the file
// would mark index 2 and bring back the older Hearts; the record's "ru" marks index 3.
TEST_F(LanguageMenu, MarksTheLocaleInMemoryWithoutApplyingTheFile) {
    Score::CurrentlySelectedLocale = {"tok"};
    ManageData().SaveData();
    Score::CurrentlySelectedLocale = {"ru"};
    Score::Hearts = 2;
    build();
    step();
    EXPECT_EQ(chosen(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(dw::Localization::selectedLocale().code, "ru");
    EXPECT_EQ(Score::Hearts, 2);
    EXPECT_TRUE(localised->enabled());
}

TEST_F(LanguageMenu, EachButtonSelectsAndSavesItsLocale) {
    struct Case {
        void (Buttons::*press)();
        int child;
        const char* code;
    };
    // Neighbouring rows name different buttons, so each press has to move the mark away from the
    // one before.
    const Case cases[] = {{&Buttons::ButtonDe, 4, "de"},
                          {&Buttons::ButtonGe, 1, "ka"},
                          {&Buttons::ButtonTok, 2, "tok"},
                          {&Buttons::ButtonRu, 3, "ru"},
                          {&Buttons::ButtonEn, 0, "en"}};
    Buttons& menu = build();
    for (dw::Button* b : buttons) {
        b->navigable = true;
    }
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        (menu.*c.press)();
        // Exactly one button may look chosen: for "de", child 4, that is four times false, then
        // true. These checks run before the next step, so the handler itself must update the look,
        // the language, the record and the file.
        std::vector<bool> expected(5, false);
        expected[static_cast<std::size_t>(c.child)] = true;
        EXPECT_EQ(chosen(), expected);
        EXPECT_EQ(dw::Localization::selectedLocale().code, c.code);
        EXPECT_EQ(Score::CurrentlySelectedLocale.code, c.code);
        EXPECT_EQ(saved().selectedLocale.code, c.code);
        // Chosen by a tap or a click, not by moving the focus: the focus follows the choice.
        step();
        EXPECT_EQ(engine.system<dw::UiSystem>().focus().focused(), buttons[c.child]);
    }
}

// The language menu opens with the focus on the language in use, takes keys from its very first
// frame, and keeps the focus on the language just picked; backspace, escape and the pad's B lead
// back to the main menu.
TEST_F(LanguageMenu, TheFocusStaysOnThePickedLanguageAndBackLeavesTheMenu) {
    Score::CurrentlySelectedLocale = {"ru"};
    Buttons& menu = build();
    const char* ops[] = {"ButtonEn", "ButtonGe", "ButtonTok", "ButtonRu", "ButtonDe"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->navigable = true;
        // The click names its target component and method as strings, so "return" on a focused
        // button reaches the handler by name. ops must keep the order of buttons.
        buttons[i]->onClick.push_back({menu.object().ref(), "Buttons", ops[i], {}});
        // Stacks the buttons 100 apart from y 800 down to 400, giving the arrow keys a direction.
        // Russian sits at 500 and German at 400, so "down" goes from Russian to German and "up"
        // goes back.
        buttons[i]->object().transform().setPosition({960.0f, 800.0f - 100.0f * i, 0.0f});
    }
    const dw::FocusNavigation& focus = engine.system<dw::UiSystem>().focus();
    // Both keys are sent before the menu's first step, which must start the focus on Russian, move
    // it and press German all in one frame.
    press("down");
    press("return");
    step();
    EXPECT_EQ(saved().selectedLocale.code, "de");
    EXPECT_EQ(chosen(), (std::vector<bool>{false, false, false, false, true}));
    step(3);
    EXPECT_EQ(focus.focused(), buttons[4]);
    press("up");
    step();
    press("return");
    step(3);
    EXPECT_EQ(saved().selectedLocale.code, "ru");
    EXPECT_EQ(focus.focused(), buttons[3]);
    for (const char* back : {"backspace", "escape", "x"}) {
        SCOPED_TRACE(back);
        // A back key leaves the scene, so each key gets a newly built menu.
        build();
        step();
        press(back);
        EXPECT_EQ(stepUntilSceneChanges(3), "Main Menu");
    }
}

TEST_F(MenusTest, SavedLocaleIsShownAtTheMenusStartAndAnUnknownOneFallsBackToEnglish) {
    struct Case {
        const char* saved;
        const char* shownBefore;
        const char* shown;
    };
    // The language shown beforehand differs from the expected one where the menu must act: "ka"
    // replaces "en", and the unknown "fr" turns "de" into "en" instead of leaving "de" on screen.
    const Case cases[] = {{"ka", "en", "ka"}, {"", "de", "de"}, {"fr", "de", "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("saved '") + c.saved + "'");
        freshRecord();
        Score::CurrentlySelectedLocale = {c.saved};
        Score::Hearts = 2;
        ManageData().SaveData();
        // The record is cleared again after saving, so the hearts and the code checked below can
        // only have come from the file.
        freshRecord();
        dw::Localization::setSelectedLocale({c.shownBefore});
        enter("Main Menu");
        addMenu();
        step();
        EXPECT_EQ(dw::Localization::selectedLocale().code, c.shown);
        // The rest of the file is applied, and the record keeps the code for the next save.
        EXPECT_EQ(Score::Hearts, 2);
        EXPECT_EQ(Score::CurrentlySelectedLocale.code, c.saved);
    }
}

TEST_F(MenusTest, QuickMenuOpensClosesAndLeadsOn) {
    enter("Level 1");
    dw::Object& heroine = addHeroine();
    PlayerLife& life = heroine.addComponent<PlayerLife>();
    dw::Object& panel = scene->createObject("Quick Menu");
    // OpenCloseQuickMenu toggles, so the panel starts closed for the first call to open it. The
    // toggle button is the reverse of the panel: not interactable while it is open.
    panel.setActive(false);
    dw::Button& toggle = addButton("Quick Menu Button");
    dw::AudioSource& click = toggle.object().addComponent<dw::AudioSource>();
    click.setClip(&dw::AudioClips::get("sfx/click.wav"));
    Buttons& quick = toggle.object().addComponent<Buttons>();
    quick.quickMenu = panel.ref();
    quick.buttonSound = dw::ComponentRef<dw::AudioSource>(&click);
    // Neither the continuing step nor her life is set: the quick menu finds hers.
    step();

    quick.OpenCloseQuickMenu();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(toggle.interactable());
    quick.OpenCloseQuickMenu();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(toggle.interactable());
    // The keyboard's "tab" (the pad's Start) opens it too.
    press("tab");
    step();
    EXPECT_TRUE(panel.activeSelf());

    Score::checkpointPosition = {640.0f, 300.0f};
    life.Heartamount = 1;
    quick.RecentCheckpoint();
    // Returning to the checkpoint refills her hearts from 1 to 3, puts her 20 above the stored
    // point (y 300 becomes 320) and closes the menu as well.
    EXPECT_EQ(life.Heartamount, 3);
    EXPECT_EQ(heroine.transform().position().x, 640.0f);
    EXPECT_EQ(heroine.transform().position().y, 320.0f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(toggle.interactable());

    quick.OpenCloseQuickMenu();
    quick.MainMenuButton();
    EXPECT_FALSE(panel.activeSelf());
    // The button does not load the main menu itself; it closes the panel and raises the flag on
    // her GoMain component.
    EXPECT_TRUE(heroine.getComponent<GoMain>()->goToMain);
}

TEST_F(MenusTest, RestartKeyReloadsAMenuButLeavesALevelToTheHeroine) {
    enter("Main Menu");
    addMenu();
    step();
    // A reload keeps the scene's name but replaces the scene object, so the address tells the two
    // apart. The pointer is only compared, never read through.
    const dw::Scene* before = &engine.scenes().active();
    press("r");
    step();
    EXPECT_NE(&engine.scenes().active(), before) << "the menu was not reloaded";
    EXPECT_EQ(engine.scenes().active().name(), "Main Menu");

    enter("Level 1");
    addHeroine();
    addMenu();
    step();
    before = &engine.scenes().active();
    press("r");
    step(2);
    EXPECT_EQ(&engine.scenes().active(), before) << "a level was reloaded on \"r\"";
}

TEST_F(MenusTest, ALevelsQuickMenuKeepsWhatTheRecordReachedOverTheFile) {
    // The file is a level behind: the level end just moved on without saving.
    Score::NewPlayer = false;
    Score::CurrentLevel = 3;
    ManageData().SaveData();
    // Changed after the save, so the file still holds 3. A start that applied the file, as the
    // main menu's does, would put the level back from 4 to 3.
    Score::CurrentLevel = 4;
    Score::currentFragments = 1;
    enter("Level 2");
    addHeroine();
    addMenu();
    step();
    EXPECT_EQ(Score::CurrentLevel, 4);
    EXPECT_EQ(Score::currentFragments, 1);
}

TEST_F(MenusTest, AFirstRunShowsTheSystemsLanguageWhenTheGameHasIt) {
    struct Case {
        const char* saved;
        std::vector<std::string> system;
        const char* shown;
    };
    // The system's languages are tried in order: with "fr", "de", "en" the unsupported "fr" is
    // skipped and "de" is taken before "en". With no match the result is "en", and a saved "ka"
    // outranks the system's "de".
    const Case cases[] = {
        {"", {"fr", "de", "en"}, "de"}, {"", {"fr"}, "en"}, {"", {}, "en"}, {"ka", {"de"}, "ka"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("saved '") + c.saved + "'");
        // No row expects "ru", so a call that changed nothing would fail in every row.
        dw::Localization::setSelectedLocale({"ru"});
        Score::CurrentlySelectedLocale = {c.saved};
        SavedLocale::applyAtStart(c.system);
        EXPECT_EQ(dw::Localization::selectedLocale().code, c.shown);
        // Only the shown language follows the system; the record is not filled with the language
        // that was picked for the player.
        EXPECT_EQ(Score::CurrentlySelectedLocale.code, c.saved) << "nothing chosen, nothing kept";
    }
}

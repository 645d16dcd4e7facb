#pragma once

#include "StoryKey.h"

#include "engine/core/Component.h"
#include "engine/i18n/Locale.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace dw {
class AudioSource;
class Button;
class Input;
} // namespace dw

class FindingLocales;
class GoMain;
class ManageData;
class PlayerLife;

/// Behind every menu button: the main menu, the language menu and the quick menu in the levels.
/// Its start reads the saved game (in menus), greys out "continue" without progress and sets up
/// the language buttons; a new game or a continue waits until the click has finished. Over a
/// saved game, "new game" first asks whether to give it up. The main menu opens with the focus on
/// the button that led away from it, else on "continue" when it is offered.
class Buttons : public dw::Component {
public:
    /// The main menu's continue button.
    dw::ComponentRef<dw::Button> continueButton;
    /// The quick menu panel; in "Language Selection" the language menu, named
    /// "languageSelection", whose five children are the language buttons.
    dw::ObjectRef quickMenu;
    /// Reads the saved game at start.
    dw::ComponentRef<ManageData> script;
    /// The click of the menu buttons.
    dw::ComponentRef<dw::AudioSource> buttonSound;
    /// The level's continuing component, for the quick menu's main-menu button; when unset,
    /// the heroine's.
    dw::ComponentRef<GoMain> continuing;
    /// The heroine's life, for the quick menu's checkpoint button; when unset, hers.
    dw::ComponentRef<PlayerLife> _playerLife;
    /// Objects whose picture follows the locale (their LocalizedSprite is switched on).
    std::vector<dw::ObjectRef> buttonsToLocalise;
    /// In a level, the options panel the quick menu opens: tab, "r", "m" and escape close it
    /// as they close the quick menu.
    dw::ObjectRef optionsPanel;

    /// In the main menu, the question "new game" asks over a saved game; while it shows,
    /// `menuChoices` (the menu's own buttons) are hidden. Without it a new game starts at once.
    dw::ObjectRef newGameQuestion;
    dw::ObjectRef menuChoices;
    /// The menu's quit button, hidden in a browser, which cannot close its tab.
    dw::ObjectRef quitButton;
    /// The end menu's "The end", shown once the story has been played to its ending.
    dw::ObjectRef theEnd;
    /// The question's "keep it" button, which has the focus when it opens.
    dw::ComponentRef<dw::Button> keepButton;
    /// "New game", which has the focus again when the saved game is kept.
    dw::ComponentRef<dw::Button> newGameButton;

    /// What the frame step is about to do: "start" or "continue"; empty for nothing.
    std::string button;

    void NextScene();
    /// The question's answers: give the saved game up and start anew, or keep it.
    void ConfirmNewGame();
    void KeepSavedGame();
    /// The quick menu's "options": the panel takes the quick menu's place until it goes back.
    void OpenOptions();
    void Continue();
    void EndGame();
    void Controls();
    void FurtherCredits();
    void LanguageSelectionButtonLol();
    void MainMenuButton();
    void RecentCheckpoint();
    void OpenCloseQuickMenu();
    void ButtonEn();
    void ButtonGe();
    void ButtonTok();
    void ButtonRu();
    void ButtonDe();

    /// A saved game that "continue" can resume: progress in one of the level scenes.
    static bool HasProgress();
    /// The build index "continue" loads: `CurrentLevel`, or, for a scene this build lacks (a save
    /// from another version), "Level 1" with the saved progress and no resume position, said on
    /// stderr. Changes the record then; the caller saves.
    static int ContinueTarget();

    bool buttonPressed() const { return _buttonPressed; }
    bool asking() const;

    /// Notes the focused menu button as the main menu is left for a screen of its own
    /// (options, controls, language), so the menu opens on it again when the player comes back.
    static void RememberFocus();

    void Start() override;
    void Update() override;
    /// The quick menu pauses the level, and its keys work over it.
    bool updatesWhilePaused() const override { return true; }

    static void reflect(dw::TypeBuilder<Buttons>& t);

private:
    void playClick();
    void startNewGame();
    void focusOnArrival();
    /// Escape, backspace or the pad's B: the way back from the question and the language menu.
    static bool backPressed(const dw::Input& in);
    void setUpLanguageMenu();
    /// Marks `child` (0 English, 1 Georgian, 2 Toki Pona, 3 Russian, 4 German) as the chosen one.
    void chooseLanguage(int child, const dw::LocaleId& locale);
    void markChosen(int child);
    dw::Button* languageButton(int child) const;
    void startContinue();
    /// Tab, "r", "m" and escape over the paused level: the heroine's own keys wait with her, so
    /// the menu leaves the way she would.
    void menuKeys(const dw::Input& in);
    void hideOptions();
    /// The options panel's own way back: to the quick menu it was opened from.
    void backFromOptions();

    dw::LocaleId _georgianLocale;
    dw::LocaleId _germanLocale;
    dw::LocaleId _englishLocale;
    dw::LocaleId _tokiPonaLocale;
    dw::LocaleId _russianLocale;
    bool _buttonPressed = false;
    dw::ObjectRef _languageSelectionMenuLol;
    FindingLocales* _findingLocales = nullptr;
    StoryKey _storyKey;
};

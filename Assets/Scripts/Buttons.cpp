/*
 * Drives the menus by reading and changing the static Score record and loading scenes. Start()
 * brings that record up to date first, because the continue button, the language menu and the
 * first focus are all decided from it. Most button operations act at once, but a new game or a
 * continue only leaves a request in `button` and `_buttonPressed`, which Update() carries out once
 * the click sound has ended. Update() also polls the keys, and in a level it passes them to the
 * quick menu. A locale choice or a continue changes Score first and then saves it through the
 * ManageData on the same object.
 */
#include "Buttons.h"

#include "Chapters.h"
#include "Continuing/GoMain.h"
#include "Data/Score.h"
#include "FindingLocales.h"
#include "ManageData.h"
#include "OptionsMenu.h"
#include "PlayerLife.h"
#include "SavedLocale.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedSprite.h"
#include "engine/input/Input.h"
#include "engine/platform/AssetFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

using DefaultNamespace::Score;

namespace {

// "Level 1" to "Level 7" and "Fight": the scenes a saved game can be in.
constexpr int kFirstLevel = 3;
// Both ends are build indices and both count as levels: 3 is "Level 1", 9 is "Level 7" and 10 is
// "Fight". They have to move with the scene list if scenes are added before or between the levels.
constexpr int kLastLevel = 10;

dw::SceneManager& scenes() {
    return dw::engine().scenes();
}

// A reference into the active scene, so it must not be kept across a scene change.
const std::string& activeName() {
    return scenes().active().name();
}

/// A level: the heroine is in the scene, and her life owns "r" and the saved game. Asked every
/// frame: the heroine found last is looked at before the scenes are searched again.
bool heroineHere() {
    // Shared by every Buttons and kept across scene loads, so the object it refers to may be gone,
    // on its way out, or in a scene that is no longer active. The test below rules out each of
    // these before the quick answer is given.
    static dw::ObjectRef last;
    if (const dw::Object* o = last.get();
        o != nullptr && o->compareTag("Player") && !o->pendingDestroy() &&
        (&o->scene() == &scenes().active() || &o->scene() == &scenes().persistent())) {
        return true;
    }
    const dw::Object* found = scenes().findWithTag("Player");
    // A failed search clears the reference, so outside a level the scenes are searched on every
    // call.
    last = found != nullptr ? found->ref() : dw::ObjectRef();
    return found != nullptr;
}

/// The menu button the main menu was left from for a screen of its own.
std::string& returnFocus() {
    // Static because loading another scene must not lose the name: it is written as the main menu
    // is left and read by the Buttons of the next main menu.
    static std::string name;
    return name;
}

// Gives a reference rather than a pointer, so callers need no null check; an object set up without
// ManageData fails here with its own name in the message.
ManageData& ownManageData(const dw::Component& c) {
    ManageData* data = c.getComponent<ManageData>();
    if (data == nullptr) {
        throw dw::DataError("'" + c.object().name() + "': Buttons needs a ManageData beside it");
    }
    return *data;
}

} // namespace

// Both conditions must hold. With NewPlayer false, a CurrentLevel of 3 or 10 is progress, while 2
// or 11 is not.
bool Buttons::HasProgress() {
    // A build index that is no level (an old or edited file) is no progress either: "continue"
    // must never try to load it.
    return !Score::NewPlayer && Score::CurrentLevel >= kFirstLevel &&
           Score::CurrentLevel <= kLastLevel;
}

void Buttons::Start() {
    _storyKey.begin();
    // In a level the record is never older than the file (every lasting change saves at once),
    // but it can be newer: a level end saves only while the spirit shows. Reading the file here
    // would throw that away.
    if (!heroineHere()) {
        // Must come before HasProgress() is asked below, which judges the record and not the file.
        if (ManageData* data = script.get()) {
            data->LoadData();
        }
        // Out of the level a chapter visit is over.
        Chapters::EndVisit();
    } else {
        Chapters::Remember();
    }
    // Comes after the load and before setUpLanguageMenu(), which marks the button of whichever
    // locale is selected by then.
    SavedLocale::apply();
    // A level's quick menu needs no wiring of its own: the heroine carries both.
    if (dw::Object* heroine = scenes().findWithTag("Player")) {
        // References that are already wired win; only empty ones are filled from the heroine. One
        // that is still empty afterwards is not reported here but by the method that needs it,
        // such as MainMenuButton().
        if (!continuing) {
            continuing = dw::ComponentRef<GoMain>(heroine->getComponent<GoMain>());
        }
        if (!_playerLife) {
            _playerLife = dw::ComponentRef<PlayerLife>(heroine->getComponent<PlayerLife>());
        }
    }
    const std::string& scene = activeName();
    if (dw::Button* b = continueButton.get()) {
        // In "Language Selection" a missing progress leaves the button as it is. With progress,
        // only the three scenes named below switch it on; elsewhere it keeps its state.
        if (!HasProgress() && scene != "Language Selection") {
            b->setInteractable(false);
        } else if (scene == "Credits 2" || scene == "End Menu" || scene == "Main Menu") {
            b->setInteractable(true);
        }
    }
    if (scene == "End Menu") {
        // Makes HasProgress() false from here on, so it has to follow the decision about the
        // continue button above.
        Score::NewPlayer = true;
    }
    // The same field holds the quick menu in levels and the language menu in its own scene; the
    // object's name tells them apart.
    dw::Object* menu = quickMenu.get();
    if (menu != nullptr && menu->name() == "languageSelection") {
        setUpLanguageMenu();
    }
    if (scene == "Main Menu") {
        // Last, because it focuses only an interactable button and the continue button's state is
        // settled above.
        focusOnArrival();
    }
}

void Buttons::RememberFocus() {
    const dw::Button* b = dw::focusedButton();
    returnFocus() = b != nullptr ? b->object().name() : std::string();
}

void Buttons::focusOnArrival() {
    // Taking the name also empties it, so one departure decides the focus of one return only.
    const std::string name = std::exchange(returnFocus(), {});
    const dw::Object* back = name.empty() ? nullptr : scenes().find(name);
    dw::Button* b = back != nullptr ? back->getComponent<dw::Button>() : nullptr;
    // Covers no remembered name, an object that is not in this scene, one without a Button, and a
    // button that is now greyed out.
    if (b == nullptr || !b->interactable()) {
        // A saved game is what a returning player most likely came for.
        b = continueButton.get();
    }
    // The fallback may itself be unset or greyed out; then no focus is requested.
    if (b != nullptr && b->interactable()) {
        dw::requestFocus(*b);
    }
}

void Buttons::setUpLanguageMenu() {
    _languageSelectionMenuLol = quickMenu;
    _findingLocales = getComponent<FindingLocales>();
    if (_findingLocales == nullptr) {
        throw dw::DataError("'" + object().name() +
                            "': the language menu needs FindingLocales beside its Buttons");
    }
    _georgianLocale = _findingLocales->localeKa;
    _germanLocale = _findingLocales->localeDe;
    _englishLocale = _findingLocales->localeEn;
    _tokiPonaLocale = _findingLocales->localeTok;
    _russianLocale = _findingLocales->localeRu;
    // The results are dropped on purpose: languageButton() throws on a child that is missing or
    // has no Button, so a wrongly built menu fails now and not at a later press.
    for (int child = 0; child < 5; ++child) {
        languageButton(child);
    }
    const dw::LocaleId shown = dw::Localization::selectedLocale();
    // Follows the order of the menu's children, not that of the assignments above: with Toki Pona
    // selected the match is at 2, and child 2 is marked and focused. If no entry matches, no
    // button is marked.
    const dw::LocaleId inOrder[] = {_englishLocale, _georgianLocale, _tokiPonaLocale,
                                    _russianLocale, _germanLocale};
    for (int child = 0; child < 5; ++child) {
        if (shown == inOrder[child]) {
            markChosen(child);
            dw::requestFocus(*languageButton(child));
            break;
        }
    }
    for (const dw::ObjectRef& ref : buttonsToLocalise) {
        if (dw::Object* o = ref.get()) {
            if (auto* sprite = o->getComponent<dw::LocalizedSprite>()) {
                sprite->setEnabled(true);
            }
        }
    }
}

void Buttons::markChosen(int child) {
    // The chosen language looks pressed but stays a button, so the focus stays where the player
    // put it; choosing it again changes nothing.
    for (int i = 0; i < 5; ++i) {
        dw::Button* b = languageButton(i);
        if (dw::Image* image = b->getComponent<dw::Image>()) {
            // Every button is written, not just the chosen one: the empty sprite takes the mark
            // off the language chosen before.
            image->overrideSprite = i == child ? b->disabledSprite : dw::SpriteRef();
        }
    }
}

dw::Button* Buttons::languageButton(int child) const {
    dw::Object* menu = _languageSelectionMenuLol.get();
    // A child number past the end becomes null instead of reaching child(), so a menu with too few
    // children ends in the same error as a child without a Button.
    dw::Object* o = menu != nullptr && child < menu->childCount() ? menu->child(child) : nullptr;
    dw::Button* b = o != nullptr ? o->getComponent<dw::Button>() : nullptr;
    if (b == nullptr) {
        throw dw::DataError("'languageSelection': child " + std::to_string(child) +
                            " must carry a language Button (English, Georgian, Toki Pona, "
                            "Russian, German)");
    }
    return b;
}

void Buttons::chooseLanguage(int child, const dw::LocaleId& locale) {
    // Only setUpLanguageMenu() fills this reference, and the locales with it, so an empty one
    // means there is no valid locale to choose.
    if (!_languageSelectionMenuLol) {
        throw std::logic_error("a language button was pressed outside the language menu");
    }
    dw::Localization::setSelectedLocale(locale);
    markChosen(child);
    SavedLocale::release();
    // Reads the locale back after setting it, so the record holds what Localization really uses.
    // This has to come before SaveData() for the choice to be in the record by then.
    Score::CurrentlySelectedLocale = dw::Localization::selectedLocale();
    ownManageData(*this).SaveData();
}

void Buttons::ButtonEn() {
    chooseLanguage(0, _englishLocale);
}

void Buttons::ButtonGe() {
    chooseLanguage(1, _georgianLocale);
}

void Buttons::ButtonTok() {
    chooseLanguage(2, _tokiPonaLocale);
}

void Buttons::ButtonRu() {
    chooseLanguage(3, _russianLocale);
}

void Buttons::ButtonDe() {
    chooseLanguage(4, _germanLocale);
}

void Buttons::playClick() {
    if (dw::AudioSource* s = buttonSound.get()) {
        s->Play();
    }
}

void Buttons::NextScene() {
    // Ignores a second press while a request is waiting for its click or the question is already
    // open.
    if (_buttonPressed || asking()) {
        return;
    }
    dw::Object* question = newGameQuestion.get();
    // Without a question object, or with no progress to lose, there is nothing to ask.
    if (question == nullptr || !HasProgress()) {
        startNewGame();
        return;
    }
    playClick();
    question->setActive(true);
    if (dw::Object* choices = menuChoices.get()) {
        choices->setActive(false);
    }
    // The menu's own buttons have just been hidden, so the focus has to move to one that shows.
    if (dw::Button* keep = keepButton.get()) {
        dw::requestFocus(*keep);
    }
}

bool Buttons::asking() const {
    const dw::Object* question = newGameQuestion.get();
    return question != nullptr && question->activeInHierarchy();
}

// Plays no click of its own because startNewGame() does; a second call here would start the sound
// twice.
void Buttons::ConfirmNewGame() {
    if (dw::Object* question = newGameQuestion.get()) {
        question->setActive(false);
    }
    if (dw::Object* choices = menuChoices.get()) {
        choices->setActive(true);
    }
    startNewGame();
}

void Buttons::KeepSavedGame() {
    playClick();
    if (dw::Object* question = newGameQuestion.get()) {
        question->setActive(false);
    }
    if (dw::Object* choices = menuChoices.get()) {
        choices->setActive(true);
    }
    // Asked for only after the choices are active again, so that the focus goes to a button that
    // shows.
    if (dw::Button* again = newGameButton.get()) {
        dw::requestFocus(*again);
    }
}

// Only notes the request; Update() resets the record and loads the scene. The guard keeps a
// waiting "continue" from being replaced, whereas Continue() has no guard and does replace a
// waiting "start".
void Buttons::startNewGame() {
    if (_buttonPressed) {
        return;
    }
    playClick();
    _buttonPressed = true;
    button = "start";
}

void Buttons::Continue() {
    // Also while a new game waits for its click: the later choice wins.
    playClick();
    _buttonPressed = true;
    button = "continue";
}

void Buttons::EndGame() {
    playClick();
    dw::engine().quit();
}

void Buttons::Controls() {
    playClick();
    // Has to precede the load, while the pressed button still has the focus.
    RememberFocus();
    scenes().load("Controls");
}

void Buttons::FurtherCredits() {
    playClick();
    scenes().load("Credits 2");
}

void Buttons::LanguageSelectionButtonLol() {
    playClick();
    RememberFocus();
    scenes().load("Language Selection");
}

void Buttons::MainMenuButton() {
    playClick();
    if (dw::Object* menu = quickMenu.get()) {
        menu->setActive(false);
    }
    GoMain* goMain = continuing.get();
    if (goMain == nullptr) {
        throw dw::DataError("'" + object().name() +
                            "': the quick menu needs `continuing` (GoMain)");
    }
    // The scene is not changed here: GoMain is only told to leave for the main menu.
    goMain->goToMain = true;
}

void Buttons::RecentCheckpoint() {
    playClick();
    if (dw::Object* menu = quickMenu.get()) {
        menu->setActive(false);
    }
    // OpenCloseQuickMenu() makes this button not interactable while the menu is open. The menu was
    // closed above without going through it, so the button is given back here.
    if (dw::Button* own = getComponent<dw::Button>()) {
        own->setInteractable(true);
    }
    PlayerLife* life = _playerLife.get();
    if (life == nullptr) {
        throw dw::DataError("'" + object().name() + "': the quick menu needs `_playerLife`");
    }
    life->RestartLevel();
}

void Buttons::OpenCloseQuickMenu() {
    playClick();
    dw::Object* menu = quickMenu.get();
    if (menu == nullptr) {
        return;
    }
    // Read before the toggle, so it is the old state. An open menu gives true: the menu is hidden
    // and this button becomes interactable again. A closed one gives false, with the opposite
    // result.
    const bool open = menu->activeInHierarchy();
    menu->setActive(!open);
    if (dw::Button* own = getComponent<dw::Button>()) {
        own->setInteractable(open);
    }
}

int Buttons::ContinueTarget() {
    const dw::SceneManager& sm = scenes();
    const int level = Score::CurrentLevel;
    const auto& list = sm.sceneList();
    // The range is tested first so that the list is never indexed outside it: with 11 scenes, 10
    // may be looked up and 11 may not. A listed scene must also have its file among the assets.
    const bool built = level >= 0 && level < static_cast<int>(list.size()) &&
                       dw::assetExists(dw::engine().config().assetRoot,
                                       list[static_cast<std::size_t>(level)].path);
    if (!built) {
        // A save from another version of the game: keep its progress, start its first level.
        std::fprintf(stderr,
                     "dewfall: the saved game is in scene %d, which this version does not "
                     "have; starting at Level 1 with the saved progress\n",
                     level);
        Score::Continuing = false;
        Score::CurrentLevel = kFirstLevel;
        Score::location = {0.0f, 0.0f};
    }
    return Score::CurrentLevel;
}

void Buttons::startContinue() {
    // Set before ContinueTarget(), which turns it off again when it falls back to "Level 1"; the
    // other way round, the level would start as if there were a place to resume. Saving comes
    // after both, so that the corrected record is what gets saved.
    Score::Continuing = true;
    const int target = ContinueTarget();
    ownManageData(*this).SaveData();
    scenes().load(target);
}

void Buttons::OpenOptions() {
    playClick();
    // The quick menu stays open behind the panel (its button not interactable), so the panel's
    // way back leads to it, and the level stays paused between the two.
    if (dw::Object* menu = quickMenu.get()) {
        menu->setActive(false);
    }
    if (dw::Object* panel = optionsPanel.get()) {
        panel->setActive(true);
    }
}

void Buttons::backFromOptions() {
    dw::Object* panel = optionsPanel.get();
    // Back() belongs to the panel's OptionsMenu; on a panel without one, the panel is just hidden.
    OptionsMenu* options = panel != nullptr ? panel->getComponent<OptionsMenu>() : nullptr;
    if (options != nullptr) {
        options->Back();
    } else {
        hideOptions();
    }
}

void Buttons::hideOptions() {
    if (dw::Object* panel = optionsPanel.get()) {
        panel->setActive(false);
    }
}

void Buttons::menuKeys(const dw::Input& in) {
    // Tab is handled before the pause test because it also opens the menu over a running level.
    // With the options panel showing, it steps back from that instead of toggling the menu behind
    // it.
    if (in.getKeyDown("tab")) {
        dw::Object* panel = optionsPanel.get();
        if (panel != nullptr && panel->activeInHierarchy()) {
            playClick();
            backFromOptions();
        } else {
            OpenCloseQuickMenu();
        }
        return;
    }
    // Unpaused, her own frame step takes these keys.
    if (!dw::engine().time().paused()) {
        return;
    }
    if (in.getKeyDown("r")) {
        // RecentCheckpoint() and MainMenuButton() hide only the quick menu, so an open options
        // panel has to be closed separately first.
        hideOptions();
        RecentCheckpoint();
    } else if (in.getKeyDown("m")) {
        hideOptions();
        MainMenuButton();
    } else if (in.getKeyDown("escape")) {
        PlayerLife* life = _playerLife.get();
        // Tested before anything is hidden, so a missing PlayerLife leaves the menus as they were.
        if (life == nullptr) {
            throw dw::DataError("'" + object().name() + "': the quick menu needs `_playerLife`");
        }
        hideOptions();
        if (dw::Object* menu = quickMenu.get()) {
            menu->setActive(false);
        }
        life->SaveAndQuit();
    }
}

bool Buttons::backPressed(const dw::Input& in) {
    return in.getKeyDown("escape") || in.getKeyDown("backspace") || in.getKeyDown("x");
}

void Buttons::Update() {
    const dw::Input& in = dw::input();
    const bool level = heroineHere();
    // Reloads the current scene, in menus and story scenes only; in a level the same key goes back
    // to the checkpoint.
    if (in.getKeyDown("r") && !level) {
        scenes().load(scenes().active().buildIndex());
    }
    if (level && quickMenu) {
        menuKeys(in);
    }
    // pressed() stands first, so the key is polled in every scene, though it acts only in
    // "Opening", where it loads the next scene in build order.
    if (_storyKey.pressed() && activeName() == "Opening") {
        scenes().load(scenes().active().buildIndex() + 1);
    }
    // The question comes first, and the else lets one press of a back key do one thing: close the
    // question or leave the scene, not both.
    if (asking() && backPressed(in)) {
        KeepSavedGame();
    } else if ((activeName() == "Language Selection" || activeName() == "Chapters") &&
               backPressed(in)) {
        scenes().load("Main Menu");
    }
    if (!_buttonPressed) {
        return;
    }
    // Asked again each frame until the click has ended. Without a sound wired, the request is
    // carried out at once.
    if (dw::AudioSource* s = buttonSound.get(); s != nullptr && s->isPlaying()) {
        return;
    }
    if (button == "start") {
        // The chapters keep what this game found before it goes.
        Chapters::Remember();
        // Clears the finds that Chapters::Remember() has just counted from Score, so these two
        // calls cannot change places.
        Score::Reset();
        scenes().load(1);
    } else if (button == "continue") {
        startContinue();
    }
}

// Registers fields and operations under these strings, separately from their C++ names; a member
// renamed in C++ can keep the string it is known by.
void Buttons::reflect(dw::TypeBuilder<Buttons>& t) {
    t.field("continueButton", &Buttons::continueButton)
        .field("quickMenu", &Buttons::quickMenu)
        .field("script", &Buttons::script)
        .field("buttonSound", &Buttons::buttonSound)
        .field("continuing", &Buttons::continuing)
        .field("_playerLife", &Buttons::_playerLife)
        .field("buttonsToLocalise", &Buttons::buttonsToLocalise)
        .field("optionsPanel", &Buttons::optionsPanel)
        .field("newGameQuestion", &Buttons::newGameQuestion)
        .field("menuChoices", &Buttons::menuChoices)
        .field("keepButton", &Buttons::keepButton)
        .field("newGameButton", &Buttons::newGameButton)
        .op("NextScene", &Buttons::NextScene)
        .op("ConfirmNewGame", &Buttons::ConfirmNewGame)
        .op("KeepSavedGame", &Buttons::KeepSavedGame)
        .op("OpenOptions", &Buttons::OpenOptions)
        .op("Continue", &Buttons::Continue)
        .op("EndGame", &Buttons::EndGame)
        .op("Controls", &Buttons::Controls)
        .op("FurtherCredits", &Buttons::FurtherCredits)
        .op("LanguageSelectionButtonLol", &Buttons::LanguageSelectionButtonLol)
        .op("MainMenuButton", &Buttons::MainMenuButton)
        .op("RecentCheckpoint", &Buttons::RecentCheckpoint)
        .op("OpenCloseQuickMenu", &Buttons::OpenCloseQuickMenu)
        .op("ButtonEn", &Buttons::ButtonEn)
        .op("ButtonGe", &Buttons::ButtonGe)
        .op("ButtonTok", &Buttons::ButtonTok)
        .op("ButtonRu", &Buttons::ButtonRu)
        .op("ButtonDe", &Buttons::ButtonDe);
}

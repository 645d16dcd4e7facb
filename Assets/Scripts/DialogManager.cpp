/*
 * Runs a scene's dialogue as a small state machine. ShowDialog copies the blocks and types the
 * first line; after that HandleInput, polled each Update, either hurries the line being typed or
 * lets HandleUpdate step to the next line or block, until FinishDialog closes the box, records the
 * scene and saves. The typing routine and the input meet in two fields: _isWriting says a line is
 * still running, and lettersPerSecond tells the routine how fast to go. _canWrite is off during
 * the "Level 7" fade and comes back with SetTextAfterFade.
 */
#include "DialogManager.h"

#include "Data/Score.h"
#include "ManageData.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Utf8.h"

#include <string>

namespace {
const char* const kQuickMenuTag = "quick menu (idk)";

std::string activeSceneName() {
    return dw::engine().scenes().active().name();
}
} // namespace

dw::ComponentRef<DialogManager> DialogManager::_instance;
// A const view bound to _instance, so readers follow whatever Awake last stored there.
const dw::ComponentRef<DialogManager>& DialogManager::Instance = DialogManager::_instance;

void DialogManager::Awake() {
    _instance = dw::ComponentRef<DialogManager>(this);
}

void DialogManager::Start() {
    _manageData = dw::ComponentRef<ManageData>(getComponent<ManageData>());
}

void DialogManager::Update() {
    HandleInput();
}

// Only the first block is checked for lines here. Later blocks need them as well, since
// HandleUpdate reads their first line with at(0), which throws on an empty list; requireLines
// makes sure of that for scene data.
void DialogManager::ShowDialog(const std::vector<Dialog>& newDialogs) {
    // An empty dialogue would leave the box open with nothing to close it.
    if (dialogActive || !_canWrite || newDialogs.empty() || newDialogs.front().Lines().empty()) {
        return;
    }
    // A copy, because the caller's list may be a temporary, as DialogStarter's is, while the
    // blocks are read until the dialogue ends.
    dialogs = newDialogs;
    currentDialog = 0;
    currentLine = 0;
    dialogActive = true;
    if (dw::Object* figure = yuri.get()) {
        figure->setActive(true);
    }
    ShowPortraits(dialogs.at(0), true);
    if (dw::Object* box = dialogBox.get()) {
        box->setActive(true);
    }
    Type(dialogs.at(0).Lines().at(0));
}

// Takes the line by value: the routine goes on after its caller has returned, and a reference kept
// in it could dangle.
dw::Routine DialogManager::TypeDialog(dw::LocalizedString line) {
    _isWriting = true;
    dialogText->text.clear();
    const std::string text = line.resolve();
    for (std::string_view letter : dw::Utf8Chars(text)) {
        // Read again for each letter, so a press in mid-line takes effect at the next one. At 35
        // each letter waits 1/35 s, about 0.029 s; at any other rate the rest of the line is added
        // without a pause.
        const std::int32_t rate = lettersPerSecond;
        if (dw::TextLabel* label = dialogText.get()) {
            label->text += letter;
        }
        if (rate == kTypingRate) {
            if (dw::AudioSource* tick = typeSound.get(); tick != nullptr && letter != " ") {
                tick->Play();
            }
            co_await dw::waitSeconds(1.0 / rate);
        }
    }
    _isWriting = false;
}

void DialogManager::Type(const dw::LocalizedString& line) {
    // Only one line types at a time: a new one replaces what was left of the last.
    dw::Scheduler& scheduler = dw::engine().scheduler();
    // Without the stop, two routines would append their letters to the same label in turn.
    scheduler.stop(_typing);
    _typing = scheduler.start(*this, TypeDialog(line));
}

void DialogManager::HandleInput() {
    dw::Input& in = dw::input();
    // A held finger counts once: _canDialog goes off with the accepted press and returns only in a
    // frame without touches. Keys need no such latch, as getKeyDown reports the press itself.
    const bool touching = in.touchCount() > 0;
    const bool requested =
        in.getKeyDown("space") || in.getKeyDown("return") || (touching && _canDialog);
    if (requested && !FadeHidesBox()) {
        if (touching) {
            _touch = in.getTouch(0);
            if (_touch.phase != dw::TouchPhase::Began) {
                return;
            }
        }
        // The last touch read counts for keys too: the upper screen belongs to other controls.
        if (_touch.position.y > kTapHeight) {
            return;
        }
        // The scene "Darkness" is exempt from the quick menu test.
        if (activeSceneName() != "Darkness" && QuickMenuOpen()) {
            return;
        }
        _canDialog = false;
        // The first press only completes the line, and the next one advances. That next press sets
        // the rate back to 35 before anything else, so the following line, or the next dialogue,
        // types letter by letter again.
        if (_isWriting) {
            lettersPerSecond = kInstantRate;
            return;
        }
        lettersPerSecond = kTypingRate;
        if (dialogActive) {
            HandleUpdate();
        }
    }
    if (!touching) {
        _canDialog = true;
    }
}

bool DialogManager::FadeHidesBox() const {
    // From the fade's start until it has cleared again: a press then would turn lines nobody
    // can read, the fade's own line among them.
    const dw::Animator* fade = fadeAnimator.get();
    return !_canWrite || (fade != nullptr && fade->getBool(Fade1));
}

// The menu's state is read from its button: one that cannot be pressed means the menu is open.
bool DialogManager::QuickMenuOpen() const {
    dw::Object* o = dw::engine().scenes().findWithTag(kQuickMenuTag);
    // Without the button there is no quick menu to be open.
    const dw::Button* button = o ? o->getComponent<dw::Button>() : nullptr;
    return button != nullptr && !button->interactable();
}

// Steps one line on, or one block when the lines run out. In a block of two lines, currentLine
// goes from 0 to 1 and types; the next call makes it 2, which is past the end, so the next block
// begins.
void DialogManager::HandleUpdate() {
    ++currentLine;
    if (static_cast<std::size_t>(currentLine) < dialogs.at(currentDialog).Lines().size()) {
        Type(dialogs.at(currentDialog).Lines().at(currentLine));
        return;
    }
    ++currentDialog;
    const auto n = static_cast<std::int32_t>(dialogs.size());
    const std::string scene = activeSceneName();
    // True as the last block begins: with 4 blocks, when currentDialog becomes 3. A dialogue of
    // one block never gets here with a match, since currentDialog is already 1 and n - 1 is 0.
    if (currentDialog == n - 1 && (scene == "Level 1" || scene == "Level 3")) {
        FadeYuri();
        HidePortraits();
    }
    // The fifth block from the end: index 3 of 8. It takes at least 6 blocks, because
    // currentDialog is 1 or more by now.
    if (currentDialog == n - 5 && scene == "Level 7") {
        _canWrite = false;
        dialogText->text.clear();
        fadeAnimator->setBool(Fade1, true);
    }
    if (currentDialog >= n) {
        FinishDialog();
        return;
    }
    currentLine = 0;
    ShowPortraits(dialogs.at(currentDialog), false);
    if (!_canWrite) {
        // The fade's own text stands in for this block's first line.
        return;
    }
    Type(dialogs.at(currentDialog).Lines().at(0));
}

void DialogManager::FinishDialog() {
    if (!dialogActive) {
        return;
    }
    _isWriting = false;
    dialogActive = false;
    // The press that closed the box is not also a jump: the pad's A is "space" and "w" at once.
    if (dw::Input* in = dw::engine().findSystem<dw::Input>()) {
        for (const char* key : {"space", "return", "w", "up"}) {
            in->swallow(key);
        }
    }
    if (dw::Object* box = dialogBox.get()) {
        box->setActive(false);
    }
    HidePortraits();
    if (dw::Object* figure = yuri.get()) {
        dw::Animator* animator = figure->getComponent<dw::Animator>();
        // In "Level 1" and "Level 3" the last block may have started this fade already.
        if (animator != nullptr && !animator->getBool(Fade)) {
            FadeYuri();
        }
    }
    // Entered before the save, so the set already holds this scene when SaveData runs.
    // DialogStarter looks up the same build index.
    DefaultNamespace::Score::FinishedDialogues.insert(dw::engine().scenes().active().buildIndex());
    if (ManageData* data = _manageData.get()) {
        data->SaveData();
    }
}

// Registered as an op in reflect, to be called by name. The text is set whole, not typed, so
// _isWriting stays false and the next press advances.
void DialogManager::SetTextAfterFade() {
    if (activeSceneName() != "Level 7") {
        return;
    }
    _canWrite = true;
    dialogText->text = thatOneLocalisedStringThatIsSpecialInLevelSeven.resolve();
}

void DialogManager::FadeYuri() {
    dw::Object* figure = yuri.get();
    dw::Animator* animator = figure ? figure->getComponent<dw::Animator>() : nullptr;
    if (animator == nullptr) {
        return;
    }
    animator->setLayerWeight(1, 100.0f);
    animator->setBool(Fade, true);
}

void DialogManager::ShowPortraits(const Dialog& block, bool firstBlock) {
    // The first block shows the voice for any name but Yuri's; later blocks only for "You".
    const std::string& name = block.Name();
    // "Yuri " with its trailing blank fails both name tests, even in the first block, and hides
    // both portraits.
    if (name == "Yuri") {
        hottieRenderer->setEnabled(false);
        ShowYuri(block.Expression());
        yuriRenderer->setEnabled(true);
    } else if (name == "You" || (firstBlock && name != "Yuri ")) {
        yuriRenderer->setEnabled(false);
        ShowHottie(block.Expression());
        hottieRenderer->setEnabled(true);
    } else {
        HidePortraits();
    }
}

// An unknown expression leaves the sprite of the last known one in place.
void DialogManager::ShowYuri(const std::string& expression) {
    const dw::SpriteRef* sprite = nullptr;
    if (expression == "yuri yay") {
        sprite = &yuriYay;
    } else if (expression == "yuri yes") {
        sprite = &yuriYes;
    } else if (expression == "yuri hm") {
        sprite = &yuriHm;
    } else if (expression == "yuri hach") {
        sprite = &yuriHach;
    } else if (expression == "yuri argh") {
        sprite = &yuriArgh;
    }
    if (sprite != nullptr) {
        yuriRenderer->overrideSprite = *sprite;
    }
}

void DialogManager::ShowHottie(const std::string& expression) {
    const dw::SpriteRef* sprite = nullptr;
    if (expression == "hottie hey") {
        sprite = &hottieHey;
    } else if (expression == "hottie oh") {
        sprite = &hottieOh;
    } else if (expression == "hottie yes") {
        sprite = &hottieYes;
    }
    if (sprite != nullptr) {
        hottieRenderer->overrideSprite = *sprite;
    }
}

void DialogManager::HidePortraits() {
    yuriRenderer->setEnabled(false);
    hottieRenderer->setEnabled(false);
}

void DialogManager::reflect(dw::TypeBuilder<DialogManager>& t) {
    t.field("dialogBox", &DialogManager::dialogBox)
        .field("dialogText", &DialogManager::dialogText)
        .field("yuriYay", &DialogManager::yuriYay)
        .field("yuriYes", &DialogManager::yuriYes)
        .field("yuriHm", &DialogManager::yuriHm)
        .field("yuriHach", &DialogManager::yuriHach)
        .field("yuriArgh", &DialogManager::yuriArgh)
        .field("hottieHey", &DialogManager::hottieHey)
        .field("hottieOh", &DialogManager::hottieOh)
        .field("hottieYes", &DialogManager::hottieYes)
        .field("hottieRenderer", &DialogManager::hottieRenderer)
        .field("yuriRenderer", &DialogManager::yuriRenderer)
        .field("fadeAnimator", &DialogManager::fadeAnimator)
        .field("thatOneLocalisedStringThatIsSpecialInLevelSeven",
               &DialogManager::thatOneLocalisedStringThatIsSpecialInLevelSeven)
        .field("lettersPerSecond", &DialogManager::lettersPerSecond)
        .field("yuri", &DialogManager::yuri)
        .field("typeSound", &DialogManager::typeSound)
        .field("dialogActive", &DialogManager::dialogActive)
        .op("SetTextAfterFade", &DialogManager::SetTextAfterFade);
}

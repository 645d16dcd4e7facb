#pragma once

#include "Dialog.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <cstdint>
#include <vector>

class ManageData;

/// The dialogue box of a scene: types the lines of a dialogue letter by letter, moves on when the
/// player taps low on the screen or presses Space or Return (not while the screen fade hides
/// the box), shows the speaker's portrait, and records the scene's dialogue as finished. Lives on
/// the object named "dialog area".
class DialogManager : public dw::Component {
public:
    /// The manager of the current scene. Read-only outside the class; a manager whose scene is
    /// gone reads as empty.
    static const dw::ComponentRef<DialogManager>& Instance;

    // Set in the scene.
    dw::ObjectRef dialogBox;
    dw::ComponentRef<dw::TextLabel> dialogText;
    dw::SpriteRef yuriYay, yuriYes, yuriHm, yuriHach, yuriArgh;
    dw::SpriteRef hottieHey, hottieOh, hottieYes;
    dw::ComponentRef<dw::Image> hottieRenderer;
    dw::ComponentRef<dw::Image> yuriRenderer;
    dw::ComponentRef<dw::Animator> fadeAnimator;
    dw::LocalizedString thatOneLocalisedStringThatIsSpecialInLevelSeven;
    /// Letters per second. Typing waits between letters only at exactly 35; the input switches
    /// to 35 before every advance and to a huge rate to finish a line at once.
    std::int32_t lettersPerSecond = 35;
    /// Yuri's dialogue figure; its animator fades it out on layer 1 with "solostimfaded".
    dw::ObjectRef yuri;
    /// Ticks for each letter typed at the typing rate (none for spaces); optional.
    dw::ComponentRef<dw::AudioSource> typeSound;
    /// True while a dialogue shows; movement and attack input are off then.
    bool dialogActive = false;

    // Kept while a dialogue runs.
    std::int32_t currentDialog = 0;
    std::int32_t currentLine = 0;
    std::vector<Dialog> dialogs;

    /// Starts a dialogue, unless one is showing or the "Level 7" fade hides the box.
    void ShowDialog(const std::vector<Dialog>& dialogs);
    /// Types one line into the box, 35 letters per second.
    dw::Routine TypeDialog(dw::LocalizedString line);
    /// The "Level 7" fade is over: shows its special text and lets the box type again.
    void SetTextAfterFade();

    bool isWriting() const { return _isWriting; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void reflect(dw::TypeBuilder<DialogManager>& t);

    /// "solostimfaded" on Yuri's figure and "fade" on the screen fade.
    static constexpr int Fade = dw::Animator::stringToHash("solostimfaded");
    static constexpr int Fade1 = dw::Animator::stringToHash("fade");

    static constexpr std::int32_t kTypingRate = 35;
    static constexpr std::int32_t kInstantRate = 500000000;
    /// Taps higher than this, in pixels from the bottom edge, belong to the rest of the screen.
    static constexpr float kTapHeight = 500.0f;

private:
    void HandleUpdate();
    void FinishDialog();
    void HandleInput();
    void ShowPortraits(const Dialog& block, bool firstBlock);
    void ShowYuri(const std::string& expression);
    void ShowHottie(const std::string& expression);
    void HidePortraits();
    void FadeYuri();
    void Type(const dw::LocalizedString& line);
    bool QuickMenuOpen() const;
    bool FadeHidesBox() const;

    static dw::ComponentRef<DialogManager> _instance;

    bool _canWrite = true;
    dw::ComponentRef<ManageData> _manageData;
    bool _isWriting = false;
    bool _canDialog = true;
    dw::Touch _touch{0, {0.0f, 0.0f}, dw::TouchPhase::Began};
    dw::Scheduler::RoutineId _typing = 0;
};

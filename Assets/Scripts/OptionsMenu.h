#pragma once

#include "OptionRows.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Settings.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <vector>

/// The options panel: music and effects volume, screen shake, full screen, the touch controls'
/// size and opacity, one row each, the row that opens the controls page (ControlOptions), then
/// "back". The engine applies and stores every change at once. Keyboard and gamepad: up and
/// down choose a row, left and right change it, return or space switch a flag, open the page or
/// press "back", backspace or "x" (the gamepad's B) go back, and so does escape in the options
/// scene (in a level escape saves and quits). The keys it
/// acts on are swallowed, so the heroine behind the panel does not also take them. Touch and
/// mouse use each row's two arrow buttons (`Decrease(row)`, `Increase(row)`) and `Back`. The
/// footer tells a touch player about taps and anyone else about keys.
class OptionsMenu : public dw::Component {
public:
    enum Row {
        MusicVolume,
        EffectsVolume,
        ScreenShake,
        FullScreen,
        TouchSize,
        TouchOpacity,
        Controls,
        BackRow
    };
    static constexpr int kRows = BackRow + 1;

    /// The value labels, in row order (the controls row's stays empty).
    std::vector<dw::ComponentRef<dw::TextLabel>> values;
    /// The eight rows (the last one is "back"); the cursor stands beside the chosen one.
    std::vector<dw::ObjectRef> rows;
    dw::ObjectRef cursor;
    /// Sounds at each change, at the effects volume just set, so the player hears it.
    dw::ComponentRef<dw::AudioSource> click;
    dw::LocalizedString onText;
    dw::LocalizedString offText;
    /// The page of keys, buttons, rumble and speed, over the panel: the controls row opens it,
    /// and the panel leaves the keys to it while it is open.
    dw::ObjectRef controlsPage;
    /// "Back" loads this scene; empty, it closes the panel (its own object) where it was opened.
    std::string backScene;
    /// Shown again when the panel closes (the quick menu it was opened from), with the focus on
    /// `returnFocus`; both optional.
    dw::ObjectRef returnTo;
    dw::ComponentRef<dw::Button> returnFocus;
    /// The footer, and what it says to a player on keys or pad and to one on touch.
    dw::ComponentRef<dw::LocalizedText> footer;
    dw::LocalizedString keysHint;
    dw::LocalizedString touchHint;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    /// Works over the paused level.
    bool updatesWhilePaused() const override { return true; }

    void Decrease(int row);
    void Increase(int row);
    void Back();
    void OpenControls();
    /// Shows the panel (in a level, from the quick menu).
    void Open();

    static void reflect(dw::TypeBuilder<OptionsMenu>& t);

private:
    void change(int row, int direction);
    /// The key went down this frame; it is then hidden from the rest of the game.
    void show();

    int _selected = 0;
    OptionRows::RowCursor _cursor;
};

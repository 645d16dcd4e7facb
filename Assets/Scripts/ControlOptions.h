#pragma once

#include "OptionRows.h"

#include "ControlBindings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

#include <optional>
#include <string>
#include <vector>

/// The options' page of controls: rumble, the game speed, the left-handed touch layout, and each
/// action's key and gamepad button. Up and down choose a row; on the first three left and right
/// change it, on an action
/// they choose the key or the button column; return or space on a cell waits for the next key
/// or button (nothing else sees it), which becomes the action's. A key another action holds is
/// refused with its name; pressed again, the two actions swap. Escape or backspace stop the
/// wait; outside it backspace and B close the page, and escape too in the options scene (in a
/// level it saves and quits). Touch: a tap on a cell waits for it, the
/// arrows change the first three rows, Reset and Back.
class ControlOptions : public dw::Component {
public:
    enum Row { Rumble, Speed, LeftHanded, FirstAction, ResetRow = FirstAction + 10, BackRow };
    static constexpr int kRows = BackRow + 1;

    /// One label per action, in the order of ControlBindings::actions(): key, then button.
    std::vector<dw::ComponentRef<dw::TextLabel>> keyCells;
    std::vector<dw::ComponentRef<dw::TextLabel>> buttonCells;
    dw::ComponentRef<dw::TextLabel> rumbleValue;
    dw::ComponentRef<dw::TextLabel> speedValue;
    dw::ComponentRef<dw::TextLabel> leftHandedValue;
    /// One line saying what a key did, or what the page waits for.
    dw::ComponentRef<dw::TextLabel> message;
    /// The rows, top to bottom; the cursor stands beside the chosen one.
    std::vector<dw::ObjectRef> rows;
    dw::ObjectRef cursor;
    dw::ComponentRef<dw::AudioSource> click;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    bool updatesWhilePaused() const override { return true; }

    /// Waits for a key (cell 2 × action) or a button (2 × action + 1).
    void Listen(int cell);
    void Decrease(int row);
    void Increase(int row);
    void Reset();
    /// Closes the page, back to the options it covers.
    void Close();

    static void reflect(dw::TypeBuilder<ControlOptions>& t);

private:
    void change(int row, int direction);
    void take(const std::string& key);
    void stopListening();
    void say(const char* key, const std::string& action = "", const std::string& name = "",
             const std::string& other = "", const std::string& otherName = "");
    void show();

    int _selected = 0;
    OptionRows::RowCursor _cursor;
    int _column = 0;
    /// The cell waited for, or -1.
    int _listening = -1;
    /// A key refused because another action holds it: pressed again, they swap.
    std::optional<std::string> _swapKey;
};

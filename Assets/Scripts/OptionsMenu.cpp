/*
 * Turns key presses and button clicks into changes of the engine settings and redraws the panel
 * from the result. Update, Decrease and Increase all lead to change(), which edits a copy of the
 * settings and hands it to OptionRows::apply; show() then reads the engine's settings back into
 * the labels. The chosen row, _selected, is shared by keys and buttons, so a click also moves the
 * cursor. Start must check the list sizes before show() runs, because show() indexes both lists
 * without bounds checks.
 */
#include "OptionsMenu.h"

#include "OptionRows.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStep = 0.1f;

/// One step up or down, kept on the grid of tenths so repeated steps never drift.
float stepped(float value, int direction, float lo, float hi) {
    // Rounding also pulls an off-grid value onto the grid: 0.72 one step up is 0.82, times ten
    // 8.2, rounded 8, so 0.8. Clamping comes last, so a step past a limit stays on it.
    const float next = std::round((value + direction * kStep) * 10.0f) / 10.0f;
    return std::clamp(next, lo, hi);
}

std::string percent(float value) {
    // Rounds instead of truncating, since a float product can land just under the whole number and
    // would then show one percent too little.
    return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%";
}

} // namespace

void OptionsMenu::reflect(dw::TypeBuilder<OptionsMenu>& t) {
    t.field("values", &OptionsMenu::values)
        .field("rows", &OptionsMenu::rows)
        .field("cursor", &OptionsMenu::cursor)
        .field("click", &OptionsMenu::click)
        .field("onText", &OptionsMenu::onText)
        .field("offText", &OptionsMenu::offText)
        .field("backScene", &OptionsMenu::backScene)
        .field("controlsPage", &OptionsMenu::controlsPage)
        .field("returnTo", &OptionsMenu::returnTo)
        .field("returnFocus", &OptionsMenu::returnFocus)
        .field("footer", &OptionsMenu::footer)
        .field("keysHint", &OptionsMenu::keysHint)
        .field("touchHint", &OptionsMenu::touchHint)
        .op("Decrease", &OptionsMenu::Decrease)
        .op("Increase", &OptionsMenu::Increase)
        .op("Back", &OptionsMenu::Back)
        .op("OpenControls", &OptionsMenu::OpenControls)
        .op("Open", &OptionsMenu::Open);
}

void OptionsMenu::Start() {
    // BackRow is 7 and kRows is 8: the "back" row has no value label.
    if (static_cast<int>(values.size()) != BackRow || static_cast<int>(rows.size()) != kRows) {
        throw dw::DataError("object '" + object().name() + "', component 'OptionsMenu': needs " +
                            std::to_string(BackRow) + " values and " + std::to_string(kRows) +
                            " rows, has " + std::to_string(values.size()) + " and " +
                            std::to_string(rows.size()));
    }
    show();
}

void OptionsMenu::OnEnable() {
    _selected = 0;
    if (dw::Object* page = controlsPage.get()) {
        page->setActive(false);
    }
    // Before Start the list sizes are still unchecked, so the first drawing is left to Start.
    if (started()) {
        show();
    }
}

void OptionsMenu::Update() {
    // Leaves before any takeKey call, so the open page still finds its keys.
    if (const dw::Object* page = controlsPage.get(); page != nullptr && page->activeSelf()) {
        return;
    }
    // The scene name is tested first, so without one escape is not taken here and stays for others
    // to read.
    const bool escapeBack = !backScene.empty() && OptionRows::takeKey("escape");
    if (escapeBack || OptionRows::takeKey("backspace") || OptionRows::takeKey("x")) {
        Back();
        return;
    }
    _selected = OptionRows::walk(_selected, kRows);
    if (OptionRows::takeKey("left") || OptionRows::takeKey("a")) {
        change(_selected, -1);
    }
    if (OptionRows::takeKey("right") || OptionRows::takeKey("d")) {
        change(_selected, +1);
    }
    if (OptionRows::takeKey("return") || OptionRows::takeKey("space")) {
        if (_selected == BackRow) {
            Back();
            return;
        }
        if (_selected == Controls) {
            OpenControls();
            return;
        }
        // Only the two flags react to return or space; the direction has no meaning for them.
        if (_selected == ScreenShake || _selected == FullScreen) {
            change(_selected, +1);
        }
    }
    // Drawn every frame, so the footer follows a switch between touch and keys.
    show();
}

void OptionsMenu::Decrease(int row) {
    // Only the cursor uses the clamped row. A row of 9 puts the cursor on 7, while change() gets
    // the 9 and does nothing.
    _selected = std::clamp(row, 0, static_cast<int>(BackRow));
    change(row, -1);
    show();
}

void OptionsMenu::Increase(int row) {
    _selected = std::clamp(row, 0, static_cast<int>(BackRow));
    change(row, +1);
    show();
}

void OptionsMenu::Back() {
    if (!backScene.empty()) {
        dw::engine().scenes().load(backScene);
        return;
    }
    // The panel closes first, then the earlier menu is shown, and focus is asked for last, when a
    // button in that menu is active again.
    object().setActive(false);
    if (dw::Object* back = returnTo.get()) {
        back->setActive(true);
    }
    if (dw::Button* b = returnFocus.get()) {
        dw::requestFocus(*b);
    }
}

void OptionsMenu::OpenControls() {
    _selected = Controls;
    if (dw::Object* page = controlsPage.get()) {
        page->setActive(true);
    }
    show();
}

void OptionsMenu::Open() {
    object().setActive(true);
}

void OptionsMenu::change(int row, int direction) {
    // A copy, so nothing takes effect until apply. Rows without a value return from the default
    // case before it, so they never reach apply with the click sound.
    dw::Settings s = dw::engine().settings();
    switch (row) {
    case MusicVolume:
        s.musicVolume = stepped(s.musicVolume, direction, 0.0f, 1.0f);
        break;
    case EffectsVolume:
        s.effectsVolume = stepped(s.effectsVolume, direction, 0.0f, 1.0f);
        break;
    case ScreenShake:
        s.screenShake = !s.screenShake;
        break;
    case FullScreen:
        s.fullScreen = !s.fullScreen;
        break;
    case TouchSize:
        s.touchSize = stepped(s.touchSize, direction, dw::Settings::kMinTouchSize,
                              dw::Settings::kMaxTouchSize);
        break;
    case TouchOpacity:
        s.touchOpacity = stepped(s.touchOpacity, direction, dw::Settings::kMinTouchOpacity, 1.0f);
        break;
    default:
        return;
    }
    OptionRows::apply(s, click);
}

void OptionsMenu::show() {
    const dw::Settings& s = dw::engine().settings();
    // The order must match the Row enum, since the index is the row. A new row needs an entry here
    // and a case in change().
    const std::string texts[BackRow] = {
        percent(s.musicVolume),
        percent(s.effectsVolume),
        (s.screenShake ? onText : offText).resolve(),
        (s.fullScreen ? onText : offText).resolve(),
        percent(s.touchSize),
        percent(s.touchOpacity),
        "",
    };
    for (int i = 0; i < BackRow; ++i) {
        if (values[i]) {
            values[i]->text = texts[i];
        }
    }
    if (dw::LocalizedText* hint = footer.get()) {
        const dw::Input* in = dw::engine().findSystem<dw::Input>();
        const dw::LocalizedString& says = in != nullptr && in->touchInUse() ? touchHint : keysHint;
        // The comparison spares a setText on every frame, and an empty hint leaves the footer's
        // present text alone.
        if (!says.empty() && !(hint->text == says)) {
            hint->setText(says);
        }
    }
    if (cursor && rows[_selected] && rows[0]) {
        _cursor.follow(*cursor, *rows[_selected], *rows[0]);
    }
}

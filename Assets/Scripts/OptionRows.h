#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Settings.h"

#include <optional>

/// What the two options pages (OptionsMenu, ControlOptions) do alike: menu keys taken one
/// press at a time, rows walked with up and down, and a changed setting applied with a click.
namespace OptionRows {

/// Whether `key` went down this frame; if so it is swallowed, so nothing behind the page
/// sees it.
bool takeKey(const char* key);

/// The row that up or down (or "s") moves `selected` to, round the `rows` rows.
int walk(int selected, int rows);

/// Applies `changed` unless it clamps to the settings in force; a change clicks. Returns
/// whether anything changed.
bool apply(const dw::Settings& changed, const dw::ComponentRef<dw::AudioSource>& click);

/// Keeps a page's cursor beside its chosen row: at the row's height, and as far left of it as
/// the layout puts the cursor from the first row. The compact layout (dw::compactLayout) stands
/// the rows in columns; the distance is taken again whenever the layout changes.
class RowCursor {
public:
    void follow(dw::Object& cursor, const dw::Object& row, const dw::Object& firstRow);

private:
    std::optional<bool> _laidOutCompact;
    float _left = 0.0f;
};

} // namespace OptionRows

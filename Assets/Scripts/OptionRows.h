#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Settings.h"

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

} // namespace OptionRows

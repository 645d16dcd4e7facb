#pragma once

#include <string>

namespace dw {

class UiSystem;
class SceneManager;

/// What the canvas shows now, measured as a player's eyes and thumbs meet it, as JSON: whether
/// it is compact, and in screen points (the window's units; CSS pixels in a browser), from the
/// bottom-left corner, every shown button's hit rectangle (the union of its elements that take
/// presses: those of its object and of its children up to another button; `reachable` when a
/// press on its middle reaches it, not something drawn over it) and every shown
/// label's font size, with the height of its capital letters. The browser tests ask it.
std::string describeShownUi(const UiSystem& ui, const SceneManager& scenes);

} // namespace dw

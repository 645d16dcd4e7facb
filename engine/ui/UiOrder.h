#pragma once

#include <vector>

namespace dw {

class SceneManager;
class UiElement;

/// The UI elements enabled on active objects of these scenes (the active scene and the objects
/// that survive loads), in no particular order. Read from the elements kept as they switch on
/// and off: the cost follows the UI, not the size of the level.
std::vector<UiElement*> shownUiElements(const SceneManager& scenes);

/// Puts `elements` (shown ones, of these scenes) in the order they draw: by their canvas's
/// sorting order, then in scene order (the active scene, then the objects that survive loads).
/// The last one is on top.
void sortInDrawOrder(const SceneManager& scenes, std::vector<UiElement*>& elements);

/// Every shown UI element, in the order they draw.
std::vector<UiElement*> uiElementsInDrawOrder(const SceneManager& scenes);

} // namespace dw

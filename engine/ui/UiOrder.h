#pragma once

#include <vector>

namespace dw {

class SceneManager;
class UiElement;

/// Every UI element that is enabled on an active object, in the order they draw: by their
/// canvas's sorting order, then in scene order (the active scene, then the objects that survive
/// loads). The last one is on top.
std::vector<UiElement*> uiElementsInDrawOrder(SceneManager& scenes);

} // namespace dw

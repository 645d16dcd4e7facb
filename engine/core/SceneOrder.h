#pragma once

#include <vector>

namespace dw {

class Component;
class SceneManager;

/// Where a component comes in the frame's order: the active scene, then the objects that survive
/// loads; roots in order, depth first; an object's components before its children. Keys compare
/// as that order does (std::vector's `<`). Empty for a component of neither scene.
std::vector<int> sceneOrderKey(const SceneManager& scenes, const Component& c);

} // namespace dw

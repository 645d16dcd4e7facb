/*
 * Builds the sort key from the component upwards, then reverses it so that comparison starts at
 * the scene rank. The second of three components on the active scene's root 1, child 2, gives {0,
 * 1, 2, -2}.
 */
#include "engine/core/SceneOrder.h"

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace dw {

namespace {

template <class T> int indexOf(const std::vector<T*>& list, const T* item) {
    return static_cast<int>(std::find(list.begin(), list.end(), item) - list.begin());
}

} // namespace

std::vector<int> sceneOrderKey(const SceneManager& scenes, const Component& c) {
    const Object& o = c.object();
    const Scene* scene = &o.scene();
    const int rank = scene == &scenes.active() ? 0 : scene == &scenes.persistent() ? 1 : -1;
    if (rank < 0) {
        return {};
    }
    // The component's place comes last and below zero, so it sorts before the object's children.
    const auto& components = o.components();
    const auto at = std::find_if(components.begin(), components.end(),
                                 [&c](const auto& p) { return p.get() == &c; });
    // Counting back from the end keeps even the last component at -1, below child index 0.
    std::vector<int> key{static_cast<int>(at - components.end())};
    const Object* root = &o;
    // `root` trails `p` by one step, so it ends as the topmost ancestor, the one listed in the
    // scene's roots.
    for (const Object* p = o.parent(); p != nullptr; root = p, p = p->parent()) {
        key.push_back(indexOf(p->transform().children(), &root->transform()));
    }
    key.push_back(indexOf(scene->roots(), root));
    key.push_back(rank);
    std::reverse(key.begin(), key.end());
    return key;
}

} // namespace dw

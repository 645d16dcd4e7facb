/*
 * Walks the object trees parent before child, pairs each enabled element with the sorting order in
 * force there, then sorts the pairs and keeps the elements.
 */
#include "engine/ui/UiOrder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"

#include <algorithm>
#include <utility>

namespace dw {

namespace {

using Entry = std::pair<int, UiElement*>;

void gather(Object& o, int sortingOrder, std::vector<Entry>& out) {
    // An inactive object hides its whole subtree, so checking each object's own flag on the way
    // down is enough.
    if (!o.activeSelf()) {
        return;
    }
    // An enabled nested canvas replaces the inherited order, for elements on its own object too,
    // rather than adding to it.
    if (const Canvas* canvas = o.getComponent<Canvas>(); canvas != nullptr && canvas->enabled()) {
        sortingOrder = canvas->sortingOrder;
    }
    for (const auto& c : o.components()) {
        if (auto* e = dynamic_cast<UiElement*>(c.get()); e != nullptr && e->enabled()) {
            out.emplace_back(sortingOrder, e);
        }
    }
    for (Transform* child : o.transform().children()) {
        gather(child->object(), sortingOrder, out);
    }
}

} // namespace

std::vector<UiElement*> uiElementsInDrawOrder(SceneManager& scenes) {
    std::vector<Entry> entries;
    for (Scene* s : {&scenes.active(), &scenes.persistent()}) {
        for (Object* root : s->roots()) {
            gather(*root, 0, entries);
        }
    }
    // Stability keeps the walk order among equal orders, so a child still draws over its parent.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
    std::vector<UiElement*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) {
        out.push_back(e.second);
    }
    return out;
}

} // namespace dw

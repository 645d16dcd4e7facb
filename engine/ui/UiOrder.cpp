/*
 * Narrows the shared set of shown elements to one engine's scenes and sorts the result for drawing
 * and hit tests. The sort keys are worked out once per element before the sort, because finding
 * them walks up the object tree.
 */
#include "engine/ui/UiOrder.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneOrder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"

#include <algorithm>

namespace dw {

namespace {

/// The sorting order of the nearest enabled canvas on the element's object or above it.
int sortingOrderOf(const UiElement& e) {
    // A disabled canvas is passed over, so the search goes on to the next one above; with none at
    // all the order is 0.
    for (const Object* o = &e.object(); o != nullptr; o = o->parent()) {
        if (const Canvas* canvas = o->getComponent<Canvas>();
            canvas != nullptr && canvas->enabled()) {
            return canvas->sortingOrder;
        }
    }
    return 0;
}

struct Entry {
    int sortingOrder;
    std::vector<int> place;
    UiElement* element;
};

} // namespace

std::vector<UiElement*> shownUiElements(const SceneManager& scenes) {
    std::vector<UiElement*> out;
    for (Component* c : UiElement::shown().members()) {
        const Scene* s = &c->object().scene();
        // The set spans the scenes of all engines, so elements of other scenes are dropped here.
        if (s == &scenes.active() || s == &scenes.persistent()) {
            out.push_back(static_cast<UiElement*>(c));
        }
    }
    return out;
}

void sortInDrawOrder(const SceneManager& scenes, std::vector<UiElement*>& elements) {
    std::vector<Entry> entries;
    entries.reserve(elements.size());
    for (UiElement* e : elements) {
        entries.push_back({sortingOrderOf(*e), sceneOrderKey(scenes, *e), e});
    }
    // Places compare number by number, and a shorter one comes before its own extensions: {2}
    // before {2, 0} before {3}. Elements equal in both keys have no fixed order, as std::sort is
    // not stable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.place < b.place;
    });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        elements[i] = entries[i].element;
    }
}

std::vector<UiElement*> uiElementsInDrawOrder(const SceneManager& scenes) {
    std::vector<UiElement*> out = shownUiElements(scenes);
    sortInDrawOrder(scenes, out);
    return out;
}

} // namespace dw

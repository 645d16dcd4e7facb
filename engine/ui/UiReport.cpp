/*
 * Builds the JSON report in one pass over the shown elements in draw order, then one over the
 * buttons found. The first pass merges the rectangles of each button's elements and measures the
 * labels; the second asks the UI system what lies at each button's middle. It relies on the
 * mapping from the UI system's last step, so it should be called after one.
 */
#include "engine/ui/UiReport.h"

#include "engine/reflect/Codec.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiOrder.h"
#include "engine/ui/UiSystem.h"

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace dw {

namespace {

// Climbs to the root first, so names read from the top down, as in "Menu/Panel/Play".
std::string pathOf(const Object& o) {
    return o.parent() != nullptr ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

/// The button an element's presses go to: on its object or the nearest above it.
Button* buttonOf(const UiElement& e) {
    for (Object* o = &e.object(); o != nullptr; o = o->parent()) {
        if (Button* b = o->getComponent<Button>(); b != nullptr && b->isActiveAndEnabled()) {
            return b;
        }
    }
    return nullptr;
}

// The smallest rectangle around both, with any gap between them included: {0, 0, 10, 10} and {20,
// 5, 10, 10} give {0, 0, 30, 15}.
Rect united(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w);
    const float y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

Json rounded(const Rect& r) {
    const auto two = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    return Json::array({two(r.x), two(r.y), two(r.w), two(r.h)});
}

/// Height of a capital H at an em of `px` pixels, from the font itself.
int capitalHeight(float px) {
    // The font is opened at a whole size of at least 1: 12.5 becomes 13, and 0.3 rounds to 0 and
    // is raised to 1.
    const int size = std::max(1, static_cast<int>(std::lround(px)));
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics(uiFont(size), 'H', &minx, &maxx, &miny, &maxy, &advance) != 0) {
        return 0;
    }
    return maxy - miny;
}

} // namespace

std::string describeShownUi(const UiSystem& ui, const SceneManager& scenes) {
    const CanvasMapping& m = ui.mapping();
    std::map<Button*, Rect> hits;
    // The map sorts by pointer, which varies from run to run; this list keeps the buttons in the
    // order their first element draws.
    std::vector<Button*> order;
    Json texts = Json::array();
    for (const UiElement* e : uiElementsInDrawOrder(scenes)) {
        if (e->raycastTarget) {
            if (Button* b = buttonOf(*e)) {
                const Rect r = m.toScreen(e->canvasRect());
                auto [it, fresh] = hits.emplace(b, r);
                if (fresh) {
                    order.push_back(b);
                } else {
                    it->second = united(it->second, r);
                }
            }
        }
        // Tested apart from `raycastTarget`, since labels start without it. Empty or fully
        // transparent labels are left out, as nothing of them is seen.
        if (const auto* label = dynamic_cast<const TextLabel*>(e);
            label != nullptr && !label->text.empty() && label->displayedColor().a > 0.0f) {
            // The layout's size is in canvas units; the mapping's vertical scale turns it into
            // screen units, so 48 at a scale of 0.5 gives 24.
            const float px = layoutText(*label).fontSize * m.scale().y;
            texts.push_back({{"path", pathOf(label->object())},
                             {"text", label->text},
                             {"px", std::round(px * 100.0f) / 100.0f},
                             {"capitalPx", capitalHeight(px)}});
        }
    }
    Json buttons = Json::array();
    for (Button* b : order) {
        const Rect& r = hits[b];
        // A child element on top still counts as reaching the button, because `buttonOf` climbs
        // from it to the same button.
        const UiElement* top = ui.elementAt({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
        buttons.push_back({{"path", pathOf(b->object())},
                           {"interactable", b->interactable()},
                           {"reachable", top != nullptr && buttonOf(*top) == b},
                           {"rect", rounded(r)}});
    }
    return Json{{"compact", ui.compact()},
                {"canvas", rounded(m.viewport)},
                {"buttons", buttons},
                {"texts", texts}}
        .dump();
}

} // namespace dw

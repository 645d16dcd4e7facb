/*
 * Turns the UI elements, taken in draw order, into quads and text entries of a draw list.
 * Positions come in canvas units with y up; both corners of a box go through the same mapping,
 * which scales them and flips y for the target. An element that would show nothing, such as a
 * fully transparent one, adds nothing.
 */
#include "engine/ui/CanvasDrawing.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiOrder.h"

#include <cmath>

namespace dw {

namespace {

// One factor, taken from the width, serves both axes, so `canvas` is expected to have the
// proportions of the UI canvas. For a 960 x 540 target at (0, 0), k is 0.5 and the point (100,
// 1000) lands on (50, 40).
Vec2 toTarget(const Rect& canvas, Vec2 point) {
    const float k = canvas.w / kCanvasWidth;
    return {canvas.x + point.x * k, canvas.y + canvas.h - point.y * k};
}

void drawElement(const UiElement& element, DrawList& out, const Rect& canvas) {
    if (const auto* image = dynamic_cast<const Image*>(&element)) {
        const Color color = image->displayedColor();
        if (color.a <= 0.0f) {
            return;
        }
        const Rect r = image->drawRect();
        const Vec2 tl = toTarget(canvas, {r.x, r.y + r.h});
        const Vec2 br = toTarget(canvas, {r.x + r.w, r.y});
        Quad q{image->displayedSprite().get(), {tl, Vec2{br.x, tl.y}, br, Vec2{tl.x, br.y}}, color};
        if (!outside(q, canvas)) {
            out.quad(q);
        }
    } else if (const auto* label = dynamic_cast<const TextLabel*>(&element)) {
        const Color color = label->displayedColor();
        if (label->text.empty() || color.a <= 0.0f) {
            return;
        }
        const TextLayout layout = layoutText(*label);
        // The size is rounded after scaling: 48 units on a target 960 wide give 24 pixels. One
        // that rounds to 0 draws nothing.
        const int px = static_cast<int>(std::lround(layout.fontSize * canvas.w / kCanvasWidth));
        if (px <= 0) {
            return;
        }
        const Vec2 centre = label->canvasPosition();
        for (const TextLine& line : layout.lines) {
            // An empty line still took up its height in the layout, so skipping it leaves the gap.
            if (line.length == 0) {
                continue;
            }
            const Vec2 tl =
                toTarget(canvas, {centre.x + line.box.x, centre.y + line.box.y + line.box.h});
            const Vec2 br =
                toTarget(canvas, {centre.x + line.box.x + line.box.w, centre.y + line.box.y});
            out.text({label->text.substr(line.begin, line.length),
                      px,
                      color,
                      {tl.x, tl.y, br.x - tl.x, br.y - tl.y}});
        }
    }
}

} // namespace

void drawCanvas(SceneManager& scenes, DrawList& out, const Rect& canvas) {
    for (const UiElement* element : uiElementsInDrawOrder(scenes)) {
        drawElement(*element, out, canvas);
    }
}

} // namespace dw

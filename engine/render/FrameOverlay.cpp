/*
 * Holds the geometry shared by the world and its overlays: fitting the canvas into an area and
 * culling quads.
 */
#include "engine/render/FrameOverlay.h"

#include <algorithm>

namespace dw {

Rect fitCanvas(const Rect& area) {
    // The tighter side sets the scale: 1600 x 1000 gives 0.833, so 1600 x 900 with bars of 50
    // above and below.
    const float scale = std::min(area.w / kCanvasWidth, area.h / kCanvasHeight);
    const float w = kCanvasWidth * scale;
    const float h = kCanvasHeight * scale;
    return {area.x + (area.w - w) / 2.0f, area.y + (area.h - h) / 2.0f, w, h};
}

bool outside(const Quad& q, const Rect& clip) {
    const auto& c = q.corners;
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Compares the bounding box, so a turned quad near a corner may be kept though unseen. Merely
    // touching an edge counts as outside.
    return x1 <= clip.x || x0 >= clip.x + clip.w || y1 <= clip.y || y0 >= clip.y + clip.h;
}

} // namespace dw

/*
 * Converts between window pixels and canvas units with one offset and one scale per axis;
 * `viewport` needs a width and a height above zero, because toCanvas divides by the scale.
 */
#include "engine/ui/CanvasMapping.h"

#include "engine/ui/UiElement.h"

namespace dw {

Vec2 CanvasMapping::scale() const {
    return {viewport.w / kCanvasWidth, viewport.h / kCanvasHeight};
}

Vec2 CanvasMapping::toCanvas(Vec2 screen) const {
    const Vec2 s = scale();
    return {(screen.x - viewport.x) / s.x, (screen.y - viewport.y) / s.y};
}

Vec2 CanvasMapping::toScreen(Vec2 canvas) const {
    const Vec2 s = scale();
    return {viewport.x + canvas.x * s.x, viewport.y + canvas.y * s.y};
}

Rect CanvasMapping::toScreen(const Rect& canvas) const {
    const Vec2 s = scale();
    // Only the corner takes the viewport's offset; a width or height is just scaled.
    const Vec2 corner = toScreen(Vec2{canvas.x, canvas.y});
    return {corner.x, corner.y, canvas.w * s.x, canvas.h * s.y};
}

} // namespace dw

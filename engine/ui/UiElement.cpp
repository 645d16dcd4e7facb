#include "engine/ui/UiElement.h"

#include <cmath>

namespace dw {

Vec2 UiElement::canvasPosition() const {
    return transform().position().xy();
}

Rect UiElement::canvasRect() const {
    const Vec2 scale = transform().lossyScale();
    const float w = size.x * std::fabs(scale.x);
    const float h = size.y * std::fabs(scale.y);
    const Vec2 c = canvasPosition();
    return {c.x - w / 2.0f, c.y - h / 2.0f, w, h};
}

} // namespace dw

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

/// Canvas space: 1920 x 1080 reference units, origin bottom-left, scaled to the game viewport.
inline constexpr float kCanvasWidth = 1920.0f;
inline constexpr float kCanvasHeight = 1080.0f;

/// Something drawn on the canvas: centred on its object's world position, in canvas units.
class UiElement : public Component {
public:
    /// Width and height, canvas units.
    Vec2 size{100.0f, 100.0f};
};

} // namespace dw

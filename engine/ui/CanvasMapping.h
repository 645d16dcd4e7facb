#pragma once

#include "engine/core/Math.h"
#include "engine/render/FrameOverlay.h"
#include "engine/render/Rect.h"

namespace dw {

/// Maps between screen pixels (from the bottom-left corner of the window, as touches are given)
/// and canvas units. The canvas's 1920 x 1080 units cover `viewport` exactly.
struct CanvasMapping {
    /// Where the canvas lies, screen pixels from the bottom-left corner.
    Rect viewport{0.0f, 0.0f, 1920.0f, 1080.0f};

    /// Screen pixels per canvas unit, horizontally and vertically.
    Vec2 scale() const;
    Vec2 toCanvas(Vec2 screen) const;
    Vec2 toScreen(Vec2 canvas) const;
    Rect toScreen(const Rect& canvas) const;
};

} // namespace dw

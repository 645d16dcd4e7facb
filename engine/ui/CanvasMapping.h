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
    /// The canvas is shorter than kCompactBelow screen points: what a phone's landscape screen
    /// gives, where the large screen's layout would leave buttons under 30 points tall. Elements
    /// with a CompactLayout take theirs then.
    bool compact() const { return viewport.h < kCompactBelow; }

    /// Screen points (the window's own units: CSS pixels in a browser, the window's pixels on a
    /// desktop) below which the canvas is compact.
    static constexpr float kCompactBelow = 500.0f;
};

} // namespace dw

#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace dw {

class Engine;

/// Canvas space: 1920 x 1080 reference units, origin bottom-left, scaled to the game viewport.
inline constexpr float kCanvasWidth = 1920.0f;
inline constexpr float kCanvasHeight = 1080.0f;

/// The largest 16:9 rectangle centred in `area` (pixels): where the canvas lies in a viewport.
Rect fitCanvas(const Rect& area);

/// True when every corner of the quad lies on one side outside `clip`: nothing of it shows.
bool outside(const Quad& q, const Rect& clip);

/// What is drawn over the world, in the canvas: a system that is also a FrameOverlay (the UI
/// system) draws there each frame, after the world, in the order the systems were added.
class FrameOverlay {
public:
    virtual ~FrameOverlay() = default;
    /// Adds this frame's drawing; `canvas` is the canvas's rectangle in target pixels (y down).
    virtual void drawOverlay(Engine& engine, DrawList& out, const Rect& canvas) = 0;
};

} // namespace dw

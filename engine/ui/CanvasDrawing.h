#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace dw {

class SceneManager;

/// Adds the canvas to a frame: every image and text label in the UI's draw order (UiOrder.h),
/// mapped into `canvas` (target pixels, y down). Quads wholly outside the canvas are left out.
void drawCanvas(SceneManager& scenes, DrawList& out, const Rect& canvas);

} // namespace dw

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace dw {

class Camera;

/// A component on a camera's object that acts each frame before that camera draws (after the
/// screen is cleared, before the camera's own clear and its sprites).
class CameraListener {
public:
    virtual ~CameraListener() = default;
    virtual void OnPreCull(Camera& camera) = 0;
};

/// How one camera maps the world onto the screen in one frame. Screen points are pixels from the
/// bottom-left corner of the window, as touches are.
struct CameraView {
    /// The world point at the middle of the viewport.
    Vec2 center;
    /// Half the visible height, world units.
    float halfHeight = 500.0f;
    /// The viewport in screen pixels, from the bottom-left corner.
    Rect pixels;

    /// Screen pixels per world unit.
    float scale() const { return pixels.h / (2.0f * halfHeight); }
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
    /// The world rectangle the viewport shows.
    Rect worldBounds() const;
};

/// An orthographic camera looking down -z at its object's position.
class Camera : public Component {
public:
    Camera() { trackWhileOn(switchedOn()); }

    /// Half the visible height, world units.
    float orthographicSize = 500.0f;
    /// Part of the screen drawn into, fractions (0..1) from the bottom-left.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    /// What the viewport is cleared to before the camera draws.
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    /// Added to the position when the frame is drawn (the camera rig's screen shake), so the
    /// shake never moves the object itself.
    Vec2 shake;

    /// The camera the game is seen through: the first enabled one on an active object tagged
    /// "MainCamera" (the active scene first, then the objects that survive loads); nullptr when
    /// there is none.
    static Camera* main();

    /// The viewport in pixels of a screen `width` x `height`.
    Rect pixelRect(int width, int height) const;
    /// The view on a screen of that size, looking from the object's position moved by `shake`.
    CameraView view(int width, int height, Vec2 shake = {}) const;

    static void reflect(TypeBuilder<Camera>& t);

private:
    /// The cameras switched on, of any engine: `main` looks among these, not through the scenes.
    static ActiveSet& switchedOn();
};

} // namespace dw

#pragma once

#include "engine/render/Affine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

#include <cstddef>
#include <vector>

namespace dw {

class Camera;
class Component;
class Engine;
class Object;
class Scene;

/// Turns the scenes into one frame's draw list: the whole target cleared black, the main
/// camera's listeners (OnPreCull), its viewport cleared to its background, the world's sprite
/// renderers and tile layers through the camera, sorted by sorting layer, order in layer and
/// scene order, then the overlays (FrameOverlay.h: the UI system's canvas) over the viewport, in
/// the 16:9 rectangle the UI system hit-tests (CanvasMapping.h).
/// Sprites wholly outside the viewport are left out. Without a main camera only the clear
/// happens and the canvas is fitted to the whole target.
class FrameBuilder {
public:
    /// Builds the frame for a target of `width` x `height` pixels into `out`.
    void build(Engine& engine, DrawList& out, int width, int height);
    /// The world as the main camera sees it at its zoom, every sprite renderer and tile of the
    /// scenes, also those outside the viewport; no listeners, no overlays. What a target makes
    /// ready for the frames to come. Empty without a main camera.
    void buildWholeWorld(Engine& engine, DrawList& out, int width, int height);

private:
    struct Item {
        int layer;
        int order;
        std::size_t seq;
        const Component* component;
        Affine world;
    };
    void look(const Camera& camera, int width, int height);
    void drawWorld(Engine& engine);
    void gather(const Object& object, const Affine& parent);
    void drawSprite(const Item& item);
    void drawTiles(const Item& item);

    DrawList* out_ = nullptr;
    Affine toTarget_;
    Rect clip_;
    Rect canvas_;
    std::vector<Item> world_;
};

} // namespace dw

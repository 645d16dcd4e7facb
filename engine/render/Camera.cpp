#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneOrder.h"

#include <algorithm>
#include <vector>

namespace dw {

// On a 1280 x 720 viewport with halfHeight 500 the scale is 0.72, so a point 100 units right of
// the centre lands at 640 + 72 = 712.
Vec2 CameraView::worldToScreen(Vec2 world) const {
    const float s = scale();
    return {pixels.x + pixels.w / 2.0f + (world.x - center.x) * s,
            pixels.y + pixels.h / 2.0f + (world.y - center.y) * s};
}

Vec2 CameraView::screenToWorld(Vec2 screen) const {
    const float s = scale();
    return {center.x + (screen.x - pixels.x - pixels.w / 2.0f) / s,
            center.y + (screen.y - pixels.y - pixels.h / 2.0f) / s};
}

Rect CameraView::worldBounds() const {
    const float s = scale();
    const float w = pixels.w / s;
    const float h = 2.0f * halfHeight;
    return {center.x - w / 2.0f, center.y - halfHeight, w, h};
}

ActiveSet& Camera::switchedOn() {
    // Never freed: cameras may outlive any static that is torn down at exit.
    static ActiveSet* set = new ActiveSet;
    return *set;
}

Camera* Camera::main() {
    Engine* engine = Engine::tryCurrent();
    if (engine == nullptr) {
        return nullptr;
    }
    const SceneManager& scenes = engine->scenes();
    std::vector<Camera*> tagged;
    for (Component* c : switchedOn().members()) {
        const Scene* s = &c->object().scene();
        if (c->object().compareTag("MainCamera") &&
            (s == &scenes.active() || s == &scenes.persistent())) {
            tagged.push_back(static_cast<Camera*>(c));
        }
    }
    if (tagged.size() <= 1) {
        return tagged.empty() ? nullptr : tagged.front();
    }
    // Seldom more than one: only then is the scene order worked out.
    return *std::min_element(tagged.begin(), tagged.end(), [&scenes](Camera* a, Camera* b) {
        return sceneOrderKey(scenes, *a) < sceneOrderKey(scenes, *b);
    });
}

Rect Camera::pixelRect(int width, int height) const {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    return {viewport.x * w, viewport.y * h, viewport.w * w, viewport.h * h};
}

// The parameter hides the member `shake`, which has an effect only when the caller passes it in.
CameraView Camera::view(int width, int height, Vec2 shake) const {
    return {transform().position().xy() + shake, orthographicSize, pixelRect(width, height)};
}

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("viewport", &Camera::viewport)
        .field("background", &Camera::background);
}

} // namespace dw

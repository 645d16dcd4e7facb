/*
 * Fits the camera to a 16:9 picture and blackens the rest of the screen.
 */
#include "CameraResolution.h"

#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

void CameraResolution::Start() {
    RescaleCamera();
}

void CameraResolution::RescaleCamera() {
    const dw::ScreenSize screen = dw::screenSize();
    if (screen.width == ScreenSizeX && screen.height == ScreenSizeY) {
        return;
    }
    dw::Camera* camera = getComponent<dw::Camera>();
    if (camera == nullptr) {
        return;
    }
    // Single precision on purpose: an exact 16:9 screen must come out as 1 and take the
    // pillarbox branch with the full width.
    const float a =
        (static_cast<float>(screen.width) / static_cast<float>(screen.height)) / 1.7777778f;
    // A 1024 by 768 screen gives 0.75: full width, three quarters of the height, and bars of 0.125
    // above and below. A 2560 by 1080 screen gives about 1.333, so the width is 0.75 with 0.125 at
    // each side.
    if (a < 1.0f) {
        camera->viewport = {0.0f, (1.0f - a) / 2.0f, 1.0f, a};
    } else {
        const float w = 1.0f / a;
        camera->viewport = {(1.0f - w) / 2.0f, 0.0f, w, 1.0f};
    }
    ScreenSizeX = screen.width;
    ScreenSizeY = screen.height;
}

void CameraResolution::OnPreCull(dw::Camera& /*camera*/) {
    dw::Camera* main = dw::Camera::main();
    if (main == nullptr) {
        return;
    }
    // The viewport is widened only for the clear; without restoring it the picture would fill the
    // bars too.
    const dw::Rect saved = main->viewport;
    main->viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    dw::clearViewport(*main, {0.0f, 0.0f, 0.0f, 1.0f});
    main->viewport = saved;
}

void CameraResolution::reflect(dw::TypeBuilder<CameraResolution>& t) {
    t.field("ScreenSizeX", &CameraResolution::ScreenSizeX)
        .field("ScreenSizeY", &CameraResolution::ScreenSizeY);
}

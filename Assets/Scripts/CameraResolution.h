#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

#include <cstdint>

/// Keeps the game at 16:9 on any screen: fits its camera's viewport to the screen once, when it
/// starts, and clears the whole screen black before the main camera draws, so the bars beside
/// or above the picture stay black.
class CameraResolution : public dw::Component, public dw::CameraListener {
public:
    /// Screen size, pixels, the viewport was last fitted for.
    std::int32_t ScreenSizeX = 0;
    std::int32_t ScreenSizeY = 0;

    void Start() override;
    void OnPreCull(dw::Camera& camera) override;

    static void reflect(dw::TypeBuilder<CameraResolution>& t);

private:
    void RescaleCamera();
};

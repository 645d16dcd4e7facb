#pragma once

#include "engine/core/System.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderTarget.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace dw {

class Camera;
struct Color;

/// Draws each frame in the Render phase: builds the frame's draw list (FrameBuilder.h), hands it
/// to the target, writes a screenshot when one is asked for, and presents. Without a target it
/// only builds the list (benchmarks, tests), for the screen size of Screen.h. Headless runs do
/// not install it at all.
class RenderSystem : public System {
public:
    explicit RenderSystem(std::unique_ptr<RenderTarget> target = nullptr);

    FramePhase phase() const override { return FramePhase::Render; }
    void step(Engine& engine) override;

    /// The list of the frame drawn last.
    const DrawList& lastFrame() const { return list_; }
    RenderTarget* target() const { return target_.get(); }
    /// Draws into `target` from the next frame on; nullptr only builds the lists.
    void setTarget(std::unique_ptr<RenderTarget> target) { target_ = std::move(target); }
    /// The next frame drawn is also written to `file` as a PNG. Without a target nothing is drawn
    /// and the request stays pending.
    void requestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
    bool screenshotPending() const { return screenshot_.has_value(); }

    /// Fills `rect` (target pixels from the top-left corner) with `color` at this point of the
    /// frame being built; outside a frame it does nothing.
    void clearNow(const Rect& rect, const Color& color);

private:
    std::unique_ptr<RenderTarget> target_;
    FrameBuilder builder_;
    DrawList list_;
    std::optional<std::filesystem::path> screenshot_;
    bool building_ = false;
};

/// The current engine's render system, or nullptr (headless, or no engine).
RenderSystem* renderSystem();

/// Clears the part of the screen inside `camera`'s viewport to `color`, now. Meant for a camera
/// listener's OnPreCull; does nothing when nothing is drawn (headless).
void clearViewport(const Camera& camera, const Color& color);

} // namespace dw

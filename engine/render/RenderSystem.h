#pragma once

#include "engine/core/System.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

class Camera;
struct Color;

/// Draws each frame in the Render phase: builds the frame's draw list (FrameBuilder.h) and hands
/// it to the target's back buffer; the window shows it after the step (Window.h). Without a
/// target it only builds the list (benchmarks, tests), for the screen size of Screen.h. In a
/// scene's second frame the target is asked to get ready the rest of its world (prepare). Headless
/// runs do not install it at all.
class RenderSystem : public System {
public:
    explicit RenderSystem(std::unique_ptr<RenderTarget> target = nullptr);

    FramePhase phase() const override { return FramePhase::Render; }
    bool runsWhilePaused() const override { return true; }
    void step(Engine& engine) override;

    /// The list of the frame drawn last.
    const DrawList& lastFrame() const { return list_; }
    RenderTarget* target() const { return target_.get(); }
    /// Draws into `target` from the next frame on; nullptr only builds the lists.
    void setTarget(std::unique_ptr<RenderTarget> target) {
        target_ = std::move(target);
        preparedFor_ = kNotPrepared;
        drawnFor_ = kNotPrepared;
    }

    /// A camera size the active scene switches to at once (a zoom on entering an area): what
    /// it draws at that size is got ready with the rest of its world. Forgotten at the next load.
    void prepareAlsoAt(float orthographicSize);

    /// Fills `rect` (target pixels from the top-left corner) with `color` at this point of the
    /// frame being built; outside a frame it does nothing.
    void clearNow(const Rect& rect, const Color& color);

private:
    void prepareWholeWorld(Engine& engine, int width, int height);

    std::unique_ptr<RenderTarget> target_;
    FrameBuilder builder_;
    DrawList list_;
    bool building_ = false;
    /// The scene load the target last got ready for, and the whole world's lists it got: one at
    /// the camera's size, one at each other size the scene zooms to.
    static constexpr std::uint64_t kNotPrepared = ~std::uint64_t{0};
    std::uint64_t preparedFor_ = kNotPrepared;
    /// The scene load of the frame drawn last.
    std::uint64_t drawnFor_ = kNotPrepared;
    std::vector<DrawList> wholes_;
    /// The other camera sizes, and the scene load they were given for.
    std::vector<float> zooms_;
    std::uint64_t zoomsFor_ = kNotPrepared;
};

/// The current engine's render system, or nullptr (headless, or no engine).
RenderSystem* renderSystem();

/// Clears the part of the screen inside `camera`'s viewport to `color`, now. Meant for a camera
/// listener's OnPreCull; does nothing when nothing is drawn (headless).
void clearViewport(const Camera& camera, const Color& color);

} // namespace dw

#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace dw {

RenderSystem::RenderSystem(std::unique_ptr<RenderTarget> target) : target_(std::move(target)) {}

void RenderSystem::step(Engine& engine) {
    if (target_) {
        int w = 0;
        int h = 0;
        target_->outputSize(w, h);
        setScreenSize(w, h);
    }
    const ScreenSize size = screenSize();
    building_ = true;
    try {
        builder_.build(engine, list_, size.width, size.height);
    } catch (...) {
        building_ = false;
        throw;
    }
    building_ = false;
    if (target_) {
        target_->draw(list_);
        // After a scene's first frame, when its camera has settled: the rest of what it will
        // draw is got ready over the frames that follow. Not in the first frame itself, which
        // already makes the pictures it shows.
        const std::uint64_t loads = engine.scenes().loads();
        if (loads != preparedFor_ && loads == drawnFor_) {
            preparedFor_ = loads;
            builder_.buildWholeWorld(engine, whole_, size.width, size.height);
            target_->prepare(whole_);
        }
        drawnFor_ = loads;
    }
}

void RenderSystem::clearNow(const Rect& rect, const Color& color) {
    if (building_) {
        list_.clear(rect, color);
    }
}

RenderSystem* renderSystem() {
    Engine* engine = Engine::tryCurrent();
    return engine ? engine->findSystem<RenderSystem>() : nullptr;
}

void clearViewport(const Camera& camera, const Color& color) {
    RenderSystem* system = renderSystem();
    if (system == nullptr) {
        return;
    }
    const DrawList& list = system->lastFrame();
    Rect r = camera.pixelRect(list.width(), list.height());
    r.y = static_cast<float>(list.height()) - r.y - r.h;
    system->clearNow(r, color);
}

} // namespace dw

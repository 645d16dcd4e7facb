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
        const std::uint64_t loads = engine.scenes().loads();
        if (loads != drawnFor_) {
            target_->sceneStarts();
        }
        target_->draw(list_);
        // After a scene's first frame, when its camera has settled: the rest of what it will
        // draw is got ready over the frames that follow. Not in the first frame itself, which
        // already makes the pictures it shows.
        if (loads != preparedFor_ && loads == drawnFor_) {
            preparedFor_ = loads;
            prepareWholeWorld(engine, size.width, size.height);
        }
        drawnFor_ = loads;
    }
}

void RenderSystem::prepareWholeWorld(Engine& engine, int width, int height) {
    const std::size_t lists = 1 + (zoomsFor_ == engine.scenes().loads() ? zooms_.size() : 0);
    wholes_.resize(lists);
    builder_.buildWholeWorld(engine, wholes_[0], width, height);
    Camera* camera = Camera::main();
    if (camera != nullptr) {
        // The camera at each other size for as long as its list is built, nothing running between.
        const float own = camera->orthographicSize;
        for (std::size_t i = 1; i < lists; ++i) {
            camera->orthographicSize = zooms_[i - 1];
            builder_.buildWholeWorld(engine, wholes_[i], width, height);
        }
        camera->orthographicSize = own;
    }
    target_->prepare(wholes_);
}

void RenderSystem::prepareAlsoAt(float orthographicSize) {
    const std::uint64_t loads = Engine::current().scenes().loads();
    if (zoomsFor_ != loads) {
        zooms_.clear();
        zoomsFor_ = loads;
    }
    zooms_.push_back(orthographicSize);
    // Given after the scene got ready: it gets ready again, the new size with it.
    if (preparedFor_ == loads) {
        preparedFor_ = kNotPrepared;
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
    // Flips the rectangle from bottom-left to top-left origin; the list already has this frame's
    // size while a listener runs.
    r.y = static_cast<float>(list.height()) - r.y - r.h;
    system->clearNow(r, color);
}

} // namespace dw

#include "engine/core/Engine.h"

#include "engine/core/Component.h"

#include <stdexcept>

namespace dw {

namespace {
Engine* g_current = nullptr;
} // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), scheduler_(time_) {
    previous_ = g_current;
    g_current = this;
    scenes_.onLoaded = [this](Scene& s) {
        for (auto& sys : systems_) {
            sys->sceneLoaded(s);
        }
    };
    scenes_.onUnloading = [this](Scene& s) {
        for (auto& sys : systems_) {
            sys->sceneUnloading(s);
        }
    };
}

Engine::~Engine() {
    // Members are declared so that the scenes go first: OnDisable and OnDestroy may still talk
    // to the systems and the scheduler.
    scenes_.onLoaded = nullptr;
    scenes_.onUnloading = nullptr;
    g_current = previous_;
}

Engine& Engine::current() {
    if (g_current == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *g_current;
}

void Engine::runPhase(FramePhase phase) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i]->phase() == phase) {
            systems_[i]->step(*this);
        }
    }
}

void Engine::collectUpdates(Object& o, std::vector<Component*>& out) {
    if (!o.activeSelf()) {
        return;
    }
    for (const auto& c : o.components()) {
        if (c->enabled()) {
            out.push_back(c.get());
        }
    }
    for (Transform* child : o.transform().children()) {
        collectUpdates(child->object(), out);
    }
}

void Engine::startPending() {
    updateList_.clear();
    for (Scene* s : {&scenes_.active(), &scenes_.persistent()}) {
        for (Object* r : s->roots()) {
            collectUpdates(*r, updateList_);
        }
    }
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::updateAll() {
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c->started_ && c->isActiveAndEnabled()) {
            c->Update();
        }
    }
}

void Engine::step() {
    runPhase(FramePhase::Input);
    startPending();
    updateAll();
    scheduler_.step();
    runPhase(FramePhase::Animation);
    runPhase(FramePhase::Physics);
    runPhase(FramePhase::Camera);
    runPhase(FramePhase::Render);
    scenes_.endFrame();
    time_.advance();
}

void Engine::run(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames && !quitRequested_; ++i) {
        step();
    }
}

} // namespace dw

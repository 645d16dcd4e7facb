/*
 * Drives the game frame by frame: systems run phase by phase, with component starts, updates and
 * scheduled routines in between. startPending gathers the components of the active and persistent
 * scenes when the tree's revision has moved, and updateAll filters that same list, so it relies on
 * startPending having run first. Components ask for a start through startsPending_, and pauses are
 * checked at each stage rather than once for the frame.
 */
#include "engine/core/Engine.h"

#include "engine/core/Component.h"

#include <stdexcept>

namespace dw {

namespace {
Engine* g_current = nullptr;
} // namespace

const char* entryPointName(EntryPoint where) {
    switch (where) {
    case EntryPoint::Awake:
        return "Awake";
    case EntryPoint::OnEnable:
        return "OnEnable";
    case EntryPoint::Start:
        return "Start";
    case EntryPoint::Update:
        return "Update";
    case EntryPoint::OnDisable:
        return "OnDisable";
    case EntryPoint::OnDestroy:
        return "OnDestroy";
    case EntryPoint::OnTriggerEnter:
        return "OnTriggerEnter";
    case EntryPoint::OnTriggerExit:
        return "OnTriggerExit";
    case EntryPoint::OnCollisionEnter:
        return "OnCollisionEnter";
    case EntryPoint::OnPreCull:
        return "OnPreCull";
    case EntryPoint::Operation:
        return "operation";
    case EntryPoint::Routine:
        return "routine";
    }
    return "?";
}

namespace detail {
// Works only inside a catch block: both the bare throw and std::current_exception take the
// exception being handled there.
AfterError handleEntryError(Component& component, EntryPoint where, bool retrying) {
    if (g_current == nullptr || !g_current->errorHandler()) {
        throw;
    }
    // Copied: the handler may replace itself while it runs.
    const ErrorHandler handler = g_current->errorHandler();
    return handler(std::current_exception(), component, where, retrying);
}
} // namespace detail

// Scopes nest: an engine made while another is current hands back to that one when it is
// destroyed.
Engine::CurrentScope::CurrentScope(Engine* engine) : previous_(g_current) {
    g_current = engine;
}

Engine::CurrentScope::~CurrentScope() {
    g_current = previous_;
}

// The seed is read from the member config_, which is declared before random_ and so already
// filled; the parameter has been moved from by then.
Engine::Engine(EngineConfig config)
    : current_(this), config_(std::move(config)), random_(config_.seed), scheduler_(time_) {
    scenes_.onLoaded = [this](Scene& s) {
        for (auto& sys : systems_) {
            sys->sceneLoaded(s);
        }
    };
    scenes_.onUnloading = [this](Scene& s) {
        // Whatever held the game still belonged to the scene that goes.
        time_.releaseAllPauses();
        for (auto& sys : systems_) {
            sys->sceneUnloading(s);
        }
    };
    // Routine frames may hold references into their components: drop them while those live.
    scenes_.onRemoving = [this] { scheduler_.dropOrphans(); };
}

Engine::~Engine() {
    // The scenes are destroyed after this body and no longer notify systems while they go.
    // onRemoving stays, since the scheduler outlives the scenes.
    scenes_.onLoaded = nullptr;
    scenes_.onUnloading = nullptr;
}

Engine& Engine::current() {
    if (g_current == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *g_current;
}

Engine* Engine::tryCurrent() {
    return g_current;
}

void Engine::runPhase(FramePhase phase) {
    // Read once, so a system that pauses the game does not hold back the others of its phase. The
    // loop goes by index because a step may plug in another system, which can reallocate the
    // vector.
    const bool paused = time_.paused();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i]->phase() == phase && (!paused || systems_[i]->runsWhilePaused())) {
            systems_[i]->step(*this);
        }
    }
}

void Engine::collectUpdates(Object& o, std::vector<Component*>& out) {
    // An inactive object cuts off its whole subtree. Otherwise its own components come before
    // those of its children.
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

bool Engine::runsNow(const Component& c) const {
    return !time_.paused() || c.updatesWhilePaused();
}

void Engine::startPending() {
    const bool toStart = startsPending_;
    // Cleared before any Start runs, so a component enabled by one raises the flag again for the
    // next pass.
    startsPending_ = false;
    if (updateListRevision_ != Object::treeRevision()) {
        updateList_.clear();
        for (Scene* s : {&scenes_.active(), &scenes_.persistent()}) {
            for (Object* r : s->roots()) {
                collectUpdates(*r, updateList_);
            }
        }
        updateListRevision_ = Object::treeRevision();
    } else if (!toStart) {
        // Nothing switched on since the last look, and the tree is as it was.
        return;
    }
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        // The list may be older than the latest switches, so each component's state is checked
        // again here.
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) {
            continue;
        }
        if (!runsNow(*c)) {
            // Still to start once the pause is over, before that frame's presses.
            startsPending_ = true;
            continue;
        }
        // Set before the call, so a Start that throws is not begun again in a later frame.
        c->started_ = true;
        callEntry(*c, EntryPoint::Start, [c] { c->Start(); });
    }
}

void Engine::updateAll() {
    // The base Update sets noUpdate_ when first called, which marks the list stale. With 100
    // running components of which 60 lack an Update, the first frame calls all 100 and the next
    // only 40.
    if (updatersRevision_ != updateListRevision_ || updatersStale_) {
        updaters_.clear();
        for (Component* c : updateList_) {
            if (!c->noUpdate_) {
                updaters_.push_back(c);
            }
        }
        updatersRevision_ = updateListRevision_;
        updatersStale_ = false;
    }
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        // The pause is asked for each component: once an Update pauses the game, the rest of the
        // list is skipped except for those that work while paused.
        if (c->started_ && c->isActiveAndEnabled() && runsNow(*c)) {
            callEntry(*c, EntryPoint::Update, [c] { c->Update(); });
            updatersStale_ = updatersStale_ || c->noUpdate_;
        }
    }
}

void Engine::step() {
    time_.beginFrame();
    runPhase(FramePhase::Input);
    // A button pressed in a scene's first frame reaches components that have started.
    if (startsPending_) {
        startPending();
    }
    runPhase(FramePhase::Ui);
    startPending();
    updateAll();
    // Asked after the updates, so a pause begun in one of them already holds the routines in this
    // frame.
    if (!time_.paused()) {
        scheduler_.step();
    }
    runPhase(FramePhase::Animation);
    // What updates, calls and clip events switched on starts before its first report (a paused
    // frame has none).
    if (startsPending_ && !time_.paused()) {
        startPending();
    }
    runPhase(FramePhase::Physics);
    runPhase(FramePhase::Camera);
    runPhase(FramePhase::Render);
    // Removed objects exist until the end of their frame, so this follows the last phase that may
    // still use them.
    scenes_.endFrame();
    time_.advance();
}

void Engine::run(std::uint64_t frames) {
    // A quit request lets the current frame finish; a run begun after it steps no frame.
    for (std::uint64_t i = 0; i < frames && !quitRequested_; ++i) {
        step();
    }
}

void Engine::changeSettings(const Settings& settings) {
    // Clamped before comparing, so an out-of-range request that lands on the current values counts
    // as no change and the listener stays silent.
    const Settings next = settings.clamped();
    if (next == settings_) {
        return;
    }
    settings_ = next;
    if (settingsListener_) {
        settingsListener_(settings_);
    }
}

} // namespace dw

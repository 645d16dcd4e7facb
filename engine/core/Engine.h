#pragma once

#include "engine/core/EntryPoint.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace dw {

struct EngineConfig {
    /// No window, no audio device: simulated audio, scripted input.
    bool headless = true;
    /// Root folder of the game data (Scenes/, Prefabs/, Sprites/...).
    std::filesystem::path assetRoot;
    std::uint64_t seed = 0x5eed;
};

/// The running game: time, scenes, the scheduler, random numbers, the type registry and the
/// plugged-in systems. One engine is current at a time; components reach it through `engine()`.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine components run in. Throws when none exists.
    static Engine& current();
    /// The current engine, or nullptr.
    static Engine* tryCurrent();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    SceneManager& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    TypeRegistry& types() { return types_; }

    /// Plugs a system in; the engine owns it. Systems of one phase run in the order added.
    template <class S> S& addSystem(std::unique_ptr<S> system) {
        S& ref = *system;
        systemsByType_[std::type_index(typeid(S))] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    /// The system of type S, or nullptr when it is not plugged in.
    template <class S> S* findSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(S)));
        return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
    }
    template <class S> S& system() const;
    /// Every plugged-in system, in the order added.
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

    /// One frame: input, Start, UI, Update, scheduler, animation, physics, camera, render, end
    /// of frame. A paused frame (see Time) runs only what works while paused.
    void step();
    void run(std::uint64_t frames);

    /// Installs what happens to exceptions thrown out of component entry points (see
    /// EntryPoint.h). Without one they end the frame step.
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    const ErrorHandler& errorHandler() const { return errorHandler_; }

    /// The player's settings the systems apply (see Settings.h).
    const Settings& settings() const { return settings_; }
    /// Takes new settings, brought into range, from the next frame on, and hands them to the
    /// listener (the app writes them to the settings file) when they differ from the current.
    void changeSettings(const Settings& settings);
    /// Called with the settings after each change; the listener's own errors are its own.
    void setSettingsListener(std::function<void(const Settings&)> listener) {
        settingsListener_ = std::move(listener);
    }

    /// Asks the main loop to end after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    /// Makes an engine current for its whole life, members included: declared first, it is
    /// destroyed last, so OnDestroy during teardown still finds its engine.
    class CurrentScope {
    public:
        explicit CurrentScope(Engine* engine);
        ~CurrentScope();

    private:
        Engine* previous_;
    };

    friend class Component;

    void runPhase(FramePhase phase);
    /// The component starts and updates in this frame: the game goes on, or it works while paused.
    bool runsNow(const Component& c) const;
    void startPending();
    void updateAll();
    void collectUpdates(Object& o, std::vector<Component*>& out);

    // Destroyed bottom-up: scenes before the scheduler and the systems they use.
    CurrentScope current_;
    ErrorHandler errorHandler_;
    EngineConfig config_;
    Time time_;
    Random random_;
    TypeRegistry types_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::vector<Component*> updateList_;
    /// The tree's revision `updateList_` was gathered at; it is gathered again once that moves.
    std::uint64_t updateListRevision_ = ~std::uint64_t{0};
    /// `updateList_` without the components whose type has no frame step; made again when the
    /// list is, or when a component turned out to have none.
    std::vector<Component*> updaters_;
    std::uint64_t updatersRevision_ = ~std::uint64_t{0};
    bool updatersStale_ = false;
    Settings settings_;
    std::function<void(const Settings&)> settingsListener_;
    /// A component was enabled (or made) that has not started yet.
    bool startsPending_ = false;
    bool quitRequested_ = false;
};

template <class S> S& Engine::system() const {
    S* s = findSystem<S>();
    if (s == nullptr) {
        throw std::logic_error(std::string("system not installed: ") + typeid(S).name());
    }
    return *s;
}

/// The current engine.
inline Engine& engine() {
    return Engine::current();
}

} // namespace dw

#pragma once

namespace dw {

class Engine;
class Scene;

/// Where in the frame a system's step runs. The core starts a new scene's components between
/// Input and Ui, and runs Start, Update and the scheduler between Ui and Animation.
enum class FramePhase {
    Input = 0,     ///< poll input
    Ui = 1,        ///< UI pointer events and focus: button presses reach their components
    Animation = 2, ///< animators advance, clip events fire
    Physics = 3,   ///< bodies sync, world steps, contacts are reported
    Camera = 4,    ///< camera rigs follow, shakes decay
    Render = 5,    ///< drawing, skipped when headless
};

/// A subsystem plugged into the frame loop (physics, input, rendering...).
class System {
public:
    virtual ~System() = default;
    virtual FramePhase phase() const = 0;
    /// Runs once per frame in its phase.
    virtual void step(Engine& engine) = 0;
    /// Also steps in paused frames (input, the UI, audio, drawing); the world's systems do not.
    virtual bool runsWhilePaused() const { return false; }
    /// A scene has been built and woken.
    virtual void sceneLoaded(Scene&) {}
    /// A scene is about to be removed.
    virtual void sceneUnloading(Scene&) {}
};

} // namespace dw

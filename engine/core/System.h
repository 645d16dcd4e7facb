#pragma once

namespace dw {

class Engine;
class Scene;

/// Where in the frame a system's step runs. The core runs Start, Update and the scheduler between
/// Input and Animation.
enum class FramePhase {
    Input = 0,     ///< poll input, UI pointer events
    Animation = 1, ///< animators advance, clip events fire
    Physics = 2,   ///< bodies sync, world steps, contacts are reported
    Camera = 3,    ///< camera rigs follow, shakes decay
    Render = 4,    ///< drawing, skipped when headless
};

/// A subsystem plugged into the frame loop (physics, input, rendering...).
class System {
public:
    virtual ~System() = default;
    virtual FramePhase phase() const = 0;
    /// Runs once per frame in its phase.
    virtual void step(Engine& engine) = 0;
    /// A scene has been built and woken.
    virtual void sceneLoaded(Scene&) {}
    /// A scene is about to be removed.
    virtual void sceneUnloading(Scene&) {}
};

} // namespace dw

#pragma once

namespace dw {
class Engine;
}

namespace dewfall {

/// What shows the game to a player: a window that draws and plays each frame. The app runs
/// headless when it has none.
class Presenter {
public:
    virtual ~Presenter() = default;
    /// Once, after the engine and its systems are set up and before the first scene loads: plug
    /// in rendering and whatever else the window brings.
    virtual void attach(dw::Engine& engine) = 0;
    /// After every frame step: draw it and keep to the display's pace. False ends the run (the
    /// window was closed).
    virtual bool present(dw::Engine& engine) = 0;
};

} // namespace dewfall

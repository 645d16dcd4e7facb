#pragma once

#include "Options.h"
#include "Presenter.h"

#include "engine/window/Window.h"

namespace dewfall {

/// The game window as the app's presenter: 1280 x 720, resizable, F11 for full screen, paused
/// without focus; `--screenshot` writes frame `--frames` (or the last one) and ends the run.
class WindowPresenter : public Presenter {
public:
    /// Opens the window; throws std::runtime_error when it cannot. An unpaced window leaves the
    /// pace to the caller's loop (see dw::WindowOptions::paced).
    explicit WindowPresenter(const Options& options, bool paced = true);

    void attach(dw::Engine& engine) override { _window.attach(engine); }
    bool present(dw::Engine& engine) override { return _window.present(engine); }
    bool screenshotWritten() const { return _window.screenshotWritten(); }

private:
    dw::Window _window;
};

} // namespace dewfall

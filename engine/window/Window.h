#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace dw {

class Engine;

/// How a window opens and when its run stops.
struct WindowOptions {
    std::string title = "Dewfall";
    /// Window size in screen points; the window can be resized.
    int width = 1280;
    int height = 720;
    /// Starts in full screen; from the first frame on the window follows the engine's full-screen
    /// setting, which F11 switches.
    bool fullscreen = false;
    /// Uses SDL's software renderer even where an accelerated one exists.
    bool softwareRenderer = false;
    /// When set, a frame is written there as a PNG and the run ends: frame `screenshotFrame`
    /// (counting from 1), or with 0 the last one, when the game quits or the window closes.
    /// Focus changes do not pause such a run, so the picture does not depend on the desktop,
    /// and it runs as fast as it can.
    std::filesystem::path screenshot;
    std::uint64_t screenshotFrame = 0;
    /// The input source drains SDL's event queue (the devices); false when input comes from a
    /// replay, and the window empties the queue itself.
    bool inputDrainsEvents = true;
    /// The window keeps to 60 frames a second and holds the game still while it has no focus.
    /// False where the display drives the loop (a browser's animation frame, FixedStepClock):
    /// present() then never waits, and only pauses the audio without focus.
    bool paced = true;
};

/// No display answers: the game can only run headless.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// True when a window can be opened on a real display; otherwise `why` (when given) says what
/// is missing. SDL's offscreen and dummy drivers count only when SDL_VIDEODRIVER names them.
bool displayAvailable(std::string* why = nullptr);

/// The game window (SDL2): 1280 x 720 by default, resizable, with an accelerated renderer where
/// there is one and SDL's software renderer otherwise, pixel art scaled nearest-neighbour.
///
///     dw::Window window(options);
///     window.attach(engine);
///     do { engine.step(); } while (window.present(engine));
class Window {
public:
    /// Opens the window. Throws NoDisplayError without a display, std::runtime_error when no
    /// window or renderer can be made.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Makes the engine draw here: installs the render system (or gives the installed one this
    /// window's target) and tells input and the screen the window's size.
    void attach(Engine& engine);
    /// After each frame step: writes the screenshot when it is due, shows the frame, keeps to
    /// 60 frames a second, follows the full-screen setting (F11 switches it), and while the window
    /// has no focus holds the game still with its audio paused (see WindowOptions::paced). False
    /// when the run should end: the window was closed or the screenshot is written. Throws
    /// std::runtime_error when the screenshot cannot be written.
    bool present(Engine& engine);
    /// The screenshot asked for has been written.
    bool screenshotWritten() const;
    bool fullscreen() const;
    /// SDL's number for the window (its events carry it).
    std::uint32_t id() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Opens a window, runs the engine in it until the game quits or the window closes or the
/// screenshot is taken, and takes the drawing away again. Returns the frames stepped; throws
/// what Window throws, and std::runtime_error when the run ends before the screenshot's frame.
std::uint64_t runWindowed(Engine& engine, const WindowOptions& options);

} // namespace dw

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace dw {

class Engine;

/// How `runWindowed` opens its window and when it stops.
struct WindowOptions {
    std::string title = "Dewfall";
    /// Window size in screen points; the window can be resized.
    int width = 1280;
    int height = 720;
    /// Starts in full screen (F11 switches at any time).
    bool fullscreen = false;
    /// Uses SDL's software renderer even where an accelerated one exists.
    bool softwareRenderer = false;
    /// When set, frame `screenshotFrames` is written there as a PNG and the run ends. Focus
    /// changes do not pause such a run, so the picture does not depend on the desktop.
    std::filesystem::path screenshot;
    std::uint64_t screenshotFrames = 1;
    /// Ends the run after this many frames; 0 runs until the game quits or the window closes.
    std::uint64_t maxFrames = 0;
    /// The input source drains SDL's event queue (the devices); false when input comes from a
    /// replay, and the window empties the queue itself.
    bool inputDrainsEvents = true;
};

/// True when a window can be opened; otherwise `why` (when given) says what SDL is missing.
bool displayAvailable(std::string* why = nullptr);

/// Runs the engine in a window until the game quits, the window is closed or the options say
/// stop: one 1/60 s step per frame, paced to real time (a screenshot run goes as fast as it
/// can). Installs the render system's target for the run and takes it away after. F11
/// switches full screen; a window without focus pauses the game and mutes its audio. Returns
/// the number of frames stepped. Throws std::runtime_error when no window or renderer can be
/// made or the screenshot cannot be written.
std::uint64_t runWindowed(Engine& engine, const WindowOptions& options);

} // namespace dw

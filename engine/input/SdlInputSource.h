#pragma once

#include "engine/input/InputSource.h"

#include <memory>

namespace dw {

/// Keyboard, mouse, fingers and game controllers through SDL. It is the one place that drains
/// SDL's event queue, so it also reports a closed window (Quit) and, when the window loses focus
/// or the app goes to the background, lets go of every key, button and finger.
///
/// Keys are named by position (KeyNames.h). Fingers get the lowest free id from 0 up. Game
/// controllers, plugged in at any time, press keys (docs/input.md): A "w" and "space", B and X
/// "x", Y "c", Start "m", Back "r", the d-pad and the left stick the arrow keys. A key held by
/// several buttons goes up when the last of them is let go.
class SdlInputSource : public InputSource {
public:
    /// Starts SDL's game controller and event subsystems; throws std::runtime_error with SDL's
    /// message when it cannot.
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void poll(const PollContext& context, std::vector<InputEvent>& out) override;
    /// Every plugged-in controller that has rumble motors rumbles.
    void rumble(float strength, int milliseconds) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace dw

#pragma once

#include <map>
#include <string>

namespace dw {

/// The player's settings, which the engine applies every frame: the audio system's volumes, the
/// camera rig's shake, the window's full screen and the touch controls' canvas. Kept in a file
/// of their own (engine/platform/SettingsFile.h), apart from any saved game.
struct Settings {
    /// 0 (silent) to 1: clips under Audio/music/ take the music volume, all others the effects
    /// volume, times their source's own volume.
    float musicVolume = 0.8f;
    float effectsVolume = 1.0f;
    /// Impulses shake the camera; off, the screen stays still.
    bool screenShake = true;
    bool fullScreen = false;
    /// The elements of a touch-controls canvas: their size (0.6 to 1.6 times the scene's) and
    /// opacity (0.2 to 1). Their hit areas follow their size.
    float touchSize = 1.0f;
    float touchOpacity = 1.0f;
    /// The touch layout for the left hand: the joystick (and its region) on the right, the jump
    /// and lever buttons on the left.
    bool leftHanded = false;

    /// The game's keys and gamepad buttons by action ("jump": "j", "jump": "pad b"); an action
    /// left out keeps its default. The game knows the actions and checks the bindings.
    std::map<std::string, std::string> keys;
    std::map<std::string, std::string> buttons;
    /// Pads rumble (and phones vibrate) on a blow, a death and a shaking cave.
    bool rumble = true;
    /// The game runs at 100, 90, 80 or 70 % of its speed (the music keeps its tempo).
    int gameSpeed = 100;

    static constexpr float kMinTouchSize = 0.6f;
    static constexpr int kMinGameSpeed = 70;
    static constexpr int kGameSpeedStep = 10;
    static constexpr float kMaxTouchSize = 1.6f;
    static constexpr float kMinTouchOpacity = 0.2f;

    /// The same settings with every number brought into its range.
    Settings clamped() const;

    bool operator==(const Settings&) const = default;
};

} // namespace dw

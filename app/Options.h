#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dewfall {

/// What the command line asks for.
struct Options {
    /// No window and no audio device.
    bool headless = false;
    /// The scene to start in, by name or build index; the first of the list when unset.
    std::optional<std::string> scene;
    /// Frames to run before exiting; unset runs until the game quits (one second headless).
    std::optional<std::uint64_t> frames;
    /// Where saves live instead of the usual data folder.
    std::filesystem::path dataDir;
    /// Input script played instead of the devices.
    std::filesystem::path replay;
    /// Where the run's input is written as a script.
    std::filesystem::path record;
    /// Draws with SDL's software renderer even where an accelerated one exists.
    bool softwareRenderer = false;
    /// Where the last frame is written as a PNG.
    std::filesystem::path screenshot;
    /// Where a hash of the world is written after each frame (WorldHash.h).
    std::filesystem::path worldHash;
    /// Where the heroine's state is written after each frame (HeroineLog.h).
    std::filesystem::path heroineLog;
    /// Resume the saved game as the main menu's "continue" does.
    bool continuing = false;
    /// The language to show, overriding the saved one until the player picks another.
    std::optional<std::string> locale;
    /// The mouse acts as a finger (the touch controls); otherwise it is a pointer for buttons.
    bool mouseAsTouch = false;
    bool help = false;
    bool version = false;
};

/// A command line the game cannot run with; the message says what is wrong.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the arguments after the program name. Accepts "--name VALUE" and "--name=VALUE".
/// Throws OptionError for an unknown option, a missing or malformed value, a repeat, or
/// --continue together with --scene.
Options parseOptions(const std::vector<std::string_view>& args);

/// The help text: usage, then one line per option.
std::string usage();

} // namespace dewfall

/*
 * Turns command line arguments into an Options value and prints the help, both driven by one
 * table. parseOptions looks each argument up in kOptions, works out its value, and calls the row's
 * apply function, which stores it or throws OptionError. usage() walks the same rows, so an option
 * added to the table is both accepted and listed.
 */
#include "Options.h"

#include <algorithm>
#include <charconv>

namespace dewfall {

namespace {

// One row of the table. The value label does double duty: it is printed in the help and in error
// messages, and being empty or not decides whether the parser wants a value.
struct OptionEntry {
    std::string_view name;
    /// Empty for a flag.
    std::string_view value;
    std::string_view help;
    // The name is passed along so that a checking function can say which option had the bad value.
    // A plain function pointer means the lambdas in the table cannot capture anything.
    void (*apply)(Options&, std::string_view value, std::string_view name);
};

// Takes digits only, up to the end of the text: "60s" stops at the "s", "-5" and "+5" do not
// parse, a number beyond 64 bits reports an error, and 0 is refused because a run needs at least
// one frame.
std::uint64_t frameCount(std::string_view text, std::string_view name) {
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n == 0) {
        throw OptionError(std::string(name) + " needs a whole number of frames above 0, got '" +
                          std::string(text) + "'");
    }
    return n;
}

// The match is exact, so "EN" is refused. A new language has to be added to this list, to the
// message below and to the help text of --locale.
std::string localeCode(std::string_view text, std::string_view name) {
    for (std::string_view code : {"en", "ka", "tok", "ru", "de"}) {
        if (text == code) {
            return std::string(text);
        }
    }
    throw OptionError(std::string(name) + " needs one of en, ka, tok, ru, de, got '" +
                      std::string(text) + "'");
}

// The order of the rows is the order of the help text; parsing does not depend on it.
const OptionEntry kOptions[] = {
    {"--headless", "", "run without a window or sound device, then print a one-line summary",
     [](Options& o, std::string_view, std::string_view) { o.headless = true; }},
    {"--software-renderer", "",
     "draw on the CPU, straight to the window, where the graphics driver is slow or faulty",
     [](Options& o, std::string_view, std::string_view) { o.softwareRenderer = true; }},
    {"--scene", "NAME", "start in this scene, by name (\"Level 1\") or build index",
     [](Options& o, std::string_view v, std::string_view) { o.scene = std::string(v); }},
    {"--continue", "", "resume the saved game where it was left, as the main menu's \"continue\"",
     [](Options& o, std::string_view, std::string_view) { o.continuing = true; }},
    {"--frames", "N", "run N frames (60 a second of game time), then exit",
     [](Options& o, std::string_view v, std::string_view n) { o.frames = frameCount(v, n); }},
    {"--data-dir", "DIR", "keep the saved game in DIR (also DEWFALL_DATA_DIR)",
     [](Options& o, std::string_view v, std::string_view) { o.dataDir = v; }},
    {"--replay", "FILE", "play the input script FILE instead of the keyboard and touches",
     [](Options& o, std::string_view v, std::string_view) { o.replay = v; }},
    {"--record", "FILE", "write this run's input to FILE as a script for --replay",
     [](Options& o, std::string_view v, std::string_view) { o.record = v; }},
    {"--world-hash", "FILE",
     "write a hash of the world after each frame to FILE, to compare runs for determinism",
     [](Options& o, std::string_view v, std::string_view) { o.worldHash = v; }},
    {"--heroine-log", "FILE",
     "write where the heroine is after each frame to FILE: scene, position, hearts, footing",
     [](Options& o, std::string_view v, std::string_view) { o.heroineLog = v; }},
    {"--screenshot", "FILE", "write the last frame to FILE as a PNG",
     [](Options& o, std::string_view v, std::string_view) { o.screenshot = v; }},
    {"--locale", "CODE", "show the game in this language: en, ka, tok, ru or de",
     [](Options& o, std::string_view v, std::string_view n) { o.locale = localeCode(v, n); }},
    {"--mouse-as-touch", "", "let the mouse act as a finger, to try the touch controls",
     [](Options& o, std::string_view, std::string_view) { o.mouseAsTouch = true; }},
    {"--help", "", "show this help and exit",
     [](Options& o, std::string_view, std::string_view) { o.help = true; }},
    {"--version", "", "show the game's version and exit",
     [](Options& o, std::string_view, std::string_view) { o.version = true; }},
};

// Only the full name matches; a shortened "--frame" is not found.
const OptionEntry* find(std::string_view name) {
    for (const OptionEntry& entry : kOptions) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

Options parseOptions(const std::vector<std::string_view>& args) {
    Options options;
    std::vector<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Splits at the first "=", so "--scene=a=b" gives the value "a=b". The optional tells
        // "--scene=" (an empty value) from "--scene" (none yet).
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const OptionEntry* entry = find(arg);
        // A stray word without dashes ends here too, since no row has such a name. The message
        // quotes the argument as typed, with any "=" part.
        if (entry == nullptr) {
            throw OptionError("unknown option '" + std::string(args[i]) + "' (see --help)");
        }
        // Compares names after the split, so "--frames 5 --frames=6" is caught as a repeat.
        if (std::find(seen.begin(), seen.end(), entry->name) != seen.end()) {
            throw OptionError(std::string(entry->name) + " is given twice");
        }
        seen.push_back(entry->name);
        std::string_view value;
        if (entry->value.empty()) {
            // Tests that a value is present, not what it is, so even "--headless=" is refused.
            if (inlineValue) {
                throw OptionError(std::string(entry->name) + " takes no value");
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // Advancing i keeps the value from being read as the next option. An argument starting
            // with "--" is not taken, so "--scene --headless" reports a missing name; a value that
            // really begins with dashes needs the "=" form.
            value = args[++i];
        } else {
            throw OptionError(std::string(entry->name) + " needs " + std::string(entry->value));
        }
        // Catches both "--scene=" and an empty argument after the name.
        if (!entry->value.empty() && value.empty()) {
            throw OptionError(std::string(entry->name) + " needs " + std::string(entry->value) +
                              ", got an empty one");
        }
        entry->apply(options, value, entry->name);
    }
    // Checked after the loop, so the two conflict in either order.
    if (options.continuing && options.scene) {
        throw OptionError("--continue starts in the saved game's scene; it takes no --scene");
    }
    return options;
}

std::string usage() {
    std::string text = "Usage: dewfall [options]\n\nOptions:\n";
    for (const OptionEntry& entry : kOptions) {
        std::string left = "  " + std::string(entry.name);
        if (!entry.value.empty()) {
            left += " " + std::string(entry.value);
        }
        // Pads the left column to 22 characters but always leaves two spaces before the help: "
        // --scene NAME" grows from 14 to 22, while "  --software-renderer" has 21 and becomes 23,
        // pushing its help one column right.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(entry.help) + "\n";
    }
    return text;
}

} // namespace dewfall

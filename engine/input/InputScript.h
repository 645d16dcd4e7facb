#pragma once

#include "engine/input/InputEvent.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// One line of an input script: an event and the frame it happens in.
struct ScriptedEvent {
    std::uint64_t frame = 0;
    InputEvent event;
    bool operator==(const ScriptedEvent&) const = default;
};

/// Reads an input script (docs/input.md): one event per line, "<frame> <event>", frames counted
/// from 0 and never going back, blank lines and lines starting with '#' skipped. Throws DataError
/// with "<fileName>:<line>: ..." for an unknown event or key, a bad number, a key pressed twice, a
/// finger that moves before it began, or anything after "quit".
std::vector<ScriptedEvent> parseInputScript(std::string_view text, const std::string& fileName);

/// A script with its header: "speed <percent>" before the first event says the game speed it
/// was recorded at (100 without one).
struct InputScript {
    int speedPercent = 100;
    std::vector<ScriptedEvent> events;
};
InputScript readInputScript(std::string_view text, const std::string& fileName);

/// The script line for `event` in `frame`, without a newline; positions keep every bit.
std::string formatInputEvent(std::uint64_t frame, const InputEvent& event);

} // namespace dw

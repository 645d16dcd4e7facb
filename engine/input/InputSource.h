#pragma once

#include "engine/input/InputEvent.h"

#include <cstdint>
#include <vector>

namespace dw {

/// What a source may need to know when it is asked for a frame's events.
struct PollContext {
    /// The frame being polled; 0 is the engine's first frame.
    std::uint64_t frame = 0;
    /// Screen size in pixels, for sources that get positions as fractions.
    int screenWidth = 0;
    int screenHeight = 0;
};

/// Where input events come from: the SDL devices, a replay file, a test script. A source keeps
/// every key's downs and ups alternating and gives a finger id to one touch at a time.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events that happened since the last poll, in the order they happened.
    virtual void poll(const PollContext& context, std::vector<InputEvent>& out) = 0;
};

} // namespace dw

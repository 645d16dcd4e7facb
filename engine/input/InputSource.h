#pragma once

#include "engine/input/InputEvent.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace dw {

/// What a source may need to know when it is asked for a frame's events.
struct PollContext {
    /// The frame being polled; 0 is the engine's first frame.
    std::uint64_t frame = 0;
    /// Screen size in pixels, for sources that get positions as fractions.
    int screenWidth = 0;
    int screenHeight = 0;
    /// The game speed the frame runs at, in percent (a recorder writes it down).
    int speedPercent = 100;
};

/// Where input events come from: the SDL devices, a replay file, a test script. A source keeps
/// every key's downs and ups alternating and gives a finger id to one touch at a time.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events that happened since the last poll, in the order they happened.
    virtual void poll(const PollContext& context, std::vector<InputEvent>& out) = 0;
    /// The game speed, in percent, the input was recorded at: a replay plays at it whatever the
    /// player's setting. Live input has none.
    virtual std::optional<int> speedPercent() const { return std::nullopt; }
    /// Rumbles the devices that can, at `strength` 0 to 1; others ignore it.
    virtual void rumble(float strength, int milliseconds) {
        (void)strength;
        (void)milliseconds;
    }
};

} // namespace dw

#pragma once

#include "engine/render/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace dw {

struct Sprite;

/// A call that a clip makes when its playback reaches a frame.
struct ClipEvent {
    /// Frame the call sits at, 0 to the clip's frame count (the count itself is the clip's end).
    int frame = 0;
    /// Reflected operation called on every component of the animator's object that has it.
    std::string operation;
    /// Passed to operations that take an integer.
    std::optional<int> argument;
};

/// A colour (and alpha) the clip gives its object's sprite from a frame on.
struct TintKey {
    int frame = 0;
    Color color;
};

/// Sprite frames, tint keys and events played at a fixed rate.
struct AnimationClip {
    std::string name;
    /// Frames per second.
    float frameRate = 12.0f;
    bool loop = false;
    /// Number of frames; equals `sprites.size()` when the clip shows sprites.
    int frameCount = 1;
    /// One sprite per frame, or empty for a clip that only tints or calls.
    std::vector<const Sprite*> sprites;
    /// Sorted by frame. Empty for a clip that leaves the colour alone.
    std::vector<TintKey> tint;
    /// Blend between tint keys (a fade) rather than holding each until the next (a blink).
    bool tintLinear = false;
    /// Sorted by frame.
    std::vector<ClipEvent> events;

    /// Length of one pass, seconds.
    double duration() const { return frameCount / static_cast<double>(frameRate); }
    /// Frame shown at `time` seconds of playback (passes counted for looping clips).
    int frameAt(double time) const;
    /// The tint at `time` seconds of playback; only meaningful when `tint` is not empty.
    Color tintAt(double time) const;
    /// Appends every event whose frame playback reaches while it moves from `from` to `to`
    /// seconds, in order of time; each pass of a looping clip reaches its events again.
    /// Consecutive calls over [a, b) and [b, c) report every event once.
    void eventsBetween(double from, double to, std::vector<const ClipEvent*>& out) const;
};

} // namespace dw

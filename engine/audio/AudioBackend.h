#pragma once

#include <cstdint>

namespace dw {

class AudioClip;

/// Plays clips: on a sound device, or simulated in game time.
class AudioBackend {
public:
    /// One play of a clip; 0 is none.
    using Voice = std::uint64_t;

    virtual ~AudioBackend() = default;
    /// Starts `clip` from its beginning at `volume` (0 to 1).
    virtual Voice play(const AudioClip& clip, bool loop, float volume) = 0;
    /// Ends a voice; finished or unknown voices are left as they are.
    virtual void stop(Voice voice) = 0;
    /// Still sounding (a paused voice counts).
    virtual bool playing(Voice voice) const = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    /// Holds a voice where it is (the game is paused) or lets it go on from there; a held voice
    /// still counts as playing. Finished or unknown voices are left as they are.
    virtual void setPaused(Voice voice, bool paused) = 0;
    /// Without focus everything pauses and falls silent, and resumes with it.
    virtual void setFocused(bool focused) = 0;
};

} // namespace dw

#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <unordered_map>

namespace dw {

class Time;

/// Plays nothing aloud: a voice sounds for its clip's length in frames, so a test can step
/// frames and know when a click has finished. Time without focus, or held, does not count.
class SimulatedAudio : public AudioBackend {
public:
    explicit SimulatedAudio(const Time& time) : time_(time) {}

    Voice play(const AudioClip& clip, bool loop, float volume) override;
    void stop(Voice voice) override;
    bool playing(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;
    void setPaused(Voice voice, bool paused) override;
    void setFocused(bool focused) override;

    /// Volume of a sounding voice, 0 to 1 (for tests).
    float volume(Voice voice) const;

private:
    struct Play {
        double duration;
        bool loop;
        float volume;
        /// Frame the voice started, moved on by the frames spent without focus or held.
        std::uint64_t startFrame;
        bool held = false;
        /// Where `now()` stood when the voice was held.
        std::uint64_t heldSince = 0;
    };
    /// Frames the voice has sounded.
    std::uint64_t elapsed(const Play& p) const;
    /// The current frame, held still while without focus.
    std::uint64_t now() const;

    const Time& time_;
    std::unordered_map<Voice, Play> voices_;
    Voice next_ = 1;
    bool focused_ = true;
    std::uint64_t unfocusedSince_ = 0;
};

} // namespace dw

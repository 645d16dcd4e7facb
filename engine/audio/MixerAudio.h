#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace dw {

/// Plays through SDL_mixer: effects on mixing channels, long clips streamed as music while the
/// music stream is free.
class MixerAudio : public AudioBackend {
public:
    /// Opens the audio device; throws std::runtime_error when there is none.
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    Voice play(const AudioClip& clip, bool loop, float volume) override;
    void stop(Voice voice) override;
    bool playing(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;
    void setPaused(Voice voice, bool paused) override;
    void setFocused(bool focused) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace dw

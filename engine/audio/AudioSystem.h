#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dw {

class AudioClip;
class AudioSource;
class Engine;
class OpeningAudio;

/// The clip is music (it lies under Audio/music/): the music volume setting applies to it, the
/// effects volume to every other clip.
bool isMusic(const AudioClip* clip);

/// Owns the audio backend: SDL_mixer with a window, simulated when headless or when no audio
/// device opens. Once a frame it hands the sounding sources' volumes to the backend; while the
/// game is paused it holds the sounds of the world (not music, nor sources that play while
/// paused) and lets them go on with the game.
class AudioSystem : public System {
public:
    explicit AudioSystem(Engine& engine);
    /// Plays through `backend` (tests).
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);

    FramePhase phase() const override { return FramePhase::Camera; }
    bool runsWhilePaused() const override { return true; }
    void step(Engine& engine) override;

    AudioBackend& backend() { return *backend_; }
    /// "mixer" or "simulated"; with a window this waits for the sound device, which opens
    /// beside the first frames (OpeningAudio.h).
    const std::string& backendName();
    /// The window gained or lost focus; without it audio pauses and falls silent.
    void setFocused(bool focused) { backend_->setFocused(focused); }

    /// How loud the source sounds: its own volume times the player's music or effects volume.
    static float loudness(const AudioSource& source, const Settings& settings);
    /// Sources that started a voice; they leave when it ends or they stop.
    void sounding(AudioSource& source);
    /// Hears every voice a source starts, with or without a sound device (tests that check an
    /// event is heard).
    void setPlayListener(std::function<void(const AudioSource&)> listener) {
        listener_ = std::move(listener);
    }
    void silent(AudioSource& source);
    /// The sources sounding as of the last frame step (and those started since).
    const std::vector<AudioSource*>& soundingSources() const { return sounding_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    OpeningAudio* opening_ = nullptr;
    std::string backendName_;
    void holdWorldSounds();
    void releaseWorldSounds();

    std::vector<AudioSource*> sounding_;
    std::function<void(const AudioSource&)> listener_;
    /// Sounding sources held by the pause.
    std::vector<AudioSource*> held_;
};

} // namespace dw

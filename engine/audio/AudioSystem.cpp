/*
 * Chooses the backend and, once a frame, brings it in line with the sources and the pause. Sources
 * enter sounding_ through sounding() and leave through silent() or when step() finds their voice
 * ended; held_ lists those the pause has stopped. Both lists hold raw pointers, so a source must
 * leave them before it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpeningAudio.h"
#include "engine/audio/SimulatedAudio.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace dw {

AudioSystem::AudioSystem(Engine& engine) {
    if (!engine.config().headless) {
        auto opening = std::make_unique<OpeningAudio>(engine.time());
        // backend_ owns the object; opening_ keeps its real type for poll() and settle(), and
        // stays null for other backends.
        opening_ = opening.get();
        backend_ = std::move(opening);
        return;
    }
    backend_ = std::make_unique<SimulatedAudio>(engine.time());
    backendName_ = "simulated";
}

const std::string& AudioSystem::backendName() {
    return opening_ != nullptr ? opening_->settle() : backendName_;
}

AudioSystem::AudioSystem(Engine&, std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), backendName_("custom") {}

void AudioSystem::sounding(AudioSource& source) {
    if (listener_) {
        listener_(source);
    }
    if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) {
        sounding_.push_back(&source);
    }
}

void AudioSystem::silent(AudioSource& source) {
    std::erase(sounding_, &source);
    std::erase(held_, &source);
}

void AudioSystem::holdWorldSounds() {
    for (AudioSource* s : sounding_) {
        const bool held = std::find(held_.begin(), held_.end(), s) != held_.end();
        // Runs on each paused frame, so a source started during the pause is held at the next
        // step; the held check keeps it from entering twice.
        if (!held && !s->playsWhilePaused && !isMusic(s->clip())) {
            backend_->setPaused(s->voice(), true);
            held_.push_back(s);
        }
    }
}

void AudioSystem::releaseWorldSounds() {
    for (AudioSource* s : held_) {
        backend_->setPaused(s->voice(), false);
    }
    held_.clear();
}

bool isMusic(const AudioClip* clip) {
    return clip != nullptr && clip->path.starts_with("Audio/music/");
}

float AudioSystem::loudness(const AudioSource& source, const Settings& settings) {
    const float group = isMusic(source.clip()) ? settings.musicVolume : settings.effectsVolume;
    // volume is a public field that may change after Awake checked it, hence the clamp. 0.5 with a
    // group volume of 0.8 gives 0.4.
    return std::clamp(source.volume, 0.0f, 1.0f) * group;
}

void AudioSystem::step(Engine& engine) {
    if (opening_ != nullptr) {
        opening_->poll();
    }
    // Ended voices leave both lists first, so the hold and volume passes below do not address
    // them.
    std::erase_if(sounding_, [this](AudioSource* s) {
        if (s->isPlaying()) {
            return false;
        }
        std::erase(held_, s);
        return true;
    });
    if (engine.time().paused()) {
        holdWorldSounds();
    } else {
        releaseWorldSounds();
    }
    for (AudioSource* s : sounding_) {
        backend_->setVolume(s->voice(), loudness(*s, engine.settings()));
    }
}

} // namespace dw

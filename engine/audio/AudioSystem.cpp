#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SimulatedAudio.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace dw {

AudioSystem::AudioSystem(Engine& engine) {
    if (!engine.config().headless) {
        try {
            backend_ = std::make_unique<MixerAudio>();
            backendName_ = "mixer";
            return;
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "dewfall: no sound device (%s); playing without sound\n",
                         e.what());
        }
    }
    backend_ = std::make_unique<SimulatedAudio>(engine.time());
    backendName_ = "simulated";
}

AudioSystem::AudioSystem(Engine&, std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), backendName_("custom") {}

void AudioSystem::sounding(AudioSource& source) {
    if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) {
        sounding_.push_back(&source);
    }
}

void AudioSystem::silent(AudioSource& source) {
    std::erase(sounding_, &source);
}

void AudioSystem::step(Engine&) {
    std::erase_if(sounding_, [](AudioSource* s) { return !s->isPlaying(); });
    for (AudioSource* s : sounding_) {
        backend_->setVolume(s->voice(), std::clamp(s->volume, 0.0f, 1.0f));
    }
}

} // namespace dw

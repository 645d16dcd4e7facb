#include "engine/audio/SimulatedAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace dw {

double SimulatedAudio::now() const {
    return focused_ ? time_.time() : unfocusedSince_;
}

AudioBackend::Voice SimulatedAudio::play(const AudioClip& clip, bool loop, float volume) {
    std::erase_if(voices_, [this](const auto& entry) { return !playing(entry.first); });
    const Voice v = next_++;
    voices_[v] = {clip.duration, loop, volume, now()};
    return v;
}

void SimulatedAudio::stop(Voice voice) {
    voices_.erase(voice);
}

bool SimulatedAudio::playing(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return false;
    }
    return it->second.loop || now() - it->second.start < it->second.duration;
}

void SimulatedAudio::setVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
    }
}

float SimulatedAudio::volume(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void SimulatedAudio::setFocused(bool focused) {
    if (focused == focused_) {
        return;
    }
    if (focused) {
        const double away = time_.time() - unfocusedSince_;
        for (auto& [voice, p] : voices_) {
            p.start += away;
        }
    } else {
        unfocusedSince_ = time_.time();
    }
    focused_ = focused;
}

} // namespace dw

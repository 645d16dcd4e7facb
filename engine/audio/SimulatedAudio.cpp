/*
 * Computes from frame counts whether a voice still sounds. Each voice stores its start frame, and
 * time that must not count is taken out by moving that start forward when a hold or a loss of
 * focus ends. While either lasts, a frozen frame number stands in for the current one.
 */
#include "engine/audio/SimulatedAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace dw {

std::uint64_t SimulatedAudio::now() const {
    return focused_ ? time_.frameCount() : unfocusedSince_;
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
    // Whole frames divided once: a clip of n/60 s sounds for exactly n frames, without the
    // rounding a difference of two game times would bring.
    const double seconds = static_cast<double>(elapsed(it->second)) / Time::kStepsPerSecond;
    // Strictly less: at 60 steps a second, a 0.5 s clip sounds at 0 to 29 elapsed frames and has
    // ended at 30.
    return it->second.loop || seconds < it->second.duration;
}

std::uint64_t SimulatedAudio::elapsed(const Play& p) const {
    return (p.held ? p.heldSince : now()) - p.startFrame;
}

void SimulatedAudio::setPaused(Voice voice, bool paused) {
    auto it = voices_.find(voice);
    // A repeated hold would move heldSince on and count held frames as sounded.
    if (it == voices_.end() || !playing(voice) || it->second.held == paused) {
        return;
    }
    Play& p = it->second;
    if (paused) {
        p.heldSince = now();
    } else {
        // Started at 100, held at 130, released at 190: the start becomes 160 and elapsed() stays
        // 30.
        p.startFrame += now() - p.heldSince;
    }
    p.held = paused;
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
        // now() is still frozen at this point, so the frame count is read directly.
        const std::uint64_t away = time_.frameCount() - unfocusedSince_;
        for (auto& [voice, p] : voices_) {
            p.startFrame += away;
            // A held voice moves both values by the same amount, which leaves its elapsed frames
            // unchanged.
            p.heldSince += p.held ? away : 0;
        }
    } else {
        unfocusedSince_ = time_.frameCount();
    }
    focused_ = focused;
}

} // namespace dw

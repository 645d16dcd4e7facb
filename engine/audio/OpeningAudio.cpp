#include "engine/audio/OpeningAudio.h"

#include "engine/audio/MixerAudio.h"
#include "engine/audio/SimulatedAudio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace dw {

namespace {

#ifndef __EMSCRIPTEN__
// Frees what SDL keeps for the opening thread (its error text) when the thread is done.
struct ThreadCleanup {
    ~ThreadCleanup() { SDL_TLSCleanup(); }
};
#endif

std::unique_ptr<AudioBackend> openDevice() {
#ifndef __EMSCRIPTEN__
    // Its destructor runs after a failure too; the exception carries its own copy of the error
    // text.
    ThreadCleanup cleanup;
#endif
    return std::make_unique<MixerAudio>();
}

} // namespace

OpeningAudio::OpeningAudio(const Time& time)
    : time_(time), simulated_(std::make_unique<SimulatedAudio>(time)) {
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: the page opens its audio context at once anyway.
    opening_ = std::async(std::launch::deferred, openDevice);
#else
    opening_ = std::async(std::launch::async, openDevice);
#endif
}

OpeningAudio::~OpeningAudio() {
    // The device is closed here, on the thread that uses it, even if it opened after the end.
    if (opening_.valid()) {
        // get() rethrows a failed opening, which must not leave the destructor.
        try {
            opening_.get();
        } catch (const std::exception&) {
        }
    }
}

void OpeningAudio::take(std::unique_ptr<AudioBackend> device) {
    device_ = std::move(device);
    // Focus goes first, so that plays replayed while the window is away start paused.
    device_->setFocused(focused_);
    for (const Waiting& w : waiting_) {
        voices_[w.voice] = device_->play(*w.clip, w.loop, w.volume);
        if (w.held) {
            device_->setPaused(voices_[w.voice], true);
        }
    }
    // Cleared only at the end: if a play throws, settle() can replay the whole list on the
    // simulated backend.
    waiting_.clear();
}

void OpeningAudio::poll() {
    if (device_ || !opening_.valid()) {
        return;
    }
    // A deferred opening (the browser build) is never "ready": it runs when it is asked for.
    if (opening_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
        return;
    }
    settle();
}

const std::string& OpeningAudio::settle() {
    if (!device_) {
        try {
            take(opening_.get());
            simulated_.reset();
            simulatedVoices_.clear();
            name_ = "mixer";
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "dewfall: no sound device (%s); playing without sound\n",
                         e.what());
            // The simulation kept beside goes on: what was asked sounds from when it was asked.
            device_ = std::move(simulated_);
            voices_ = std::move(simulatedVoices_);
            waiting_.clear();
            name_ = "simulated";
        }
    }
    return name_;
}

AudioBackend::Voice OpeningAudio::play(const AudioClip& clip, bool loop, float volume) {
    poll();
    const Voice voice = next_++;
    if (device_) {
        voices_[voice] = device_->play(clip, loop, volume);
    } else {
        waiting_.push_back({voice, &clip, loop, volume});
        simulatedVoices_[voice] = simulated_->play(clip, loop, volume);
    }
    return voice;
}

void OpeningAudio::stop(Voice voice) {
    poll();
    std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
    if (auto it = simulatedVoices_.find(voice); it != simulatedVoices_.end()) {
        simulated_->stop(it->second);
        simulatedVoices_.erase(it);
    }
    if (auto it = voices_.find(voice); it != voices_.end()) {
        device_->stop(it->second);
        voices_.erase(it);
    }
}

bool OpeningAudio::playing(Voice voice) const {
    // Not open yet: as a run without a device would have it, so that nothing the game decides
    // on it hangs on how long the opening takes.
    if (!device_) {
        auto it = simulatedVoices_.find(voice);
        return it != simulatedVoices_.end() && simulated_->playing(it->second);
    }
    auto it = voices_.find(voice);
    return it != voices_.end() && device_->playing(it->second);
}

void OpeningAudio::setVolume(Voice voice, float volume) {
    poll();
    for (Waiting& w : waiting_) {
        if (w.voice == voice) {
            w.volume = volume;
        }
    }
    if (auto it = simulatedVoices_.find(voice); it != simulatedVoices_.end()) {
        simulated_->setVolume(it->second, volume);
    }
    if (auto it = voices_.find(voice); it != voices_.end()) {
        device_->setVolume(it->second, volume);
    }
}

void OpeningAudio::setPaused(Voice voice, bool paused) {
    poll();
    for (Waiting& w : waiting_) {
        if (w.voice == voice) {
            w.held = paused;
        }
    }
    if (auto it = simulatedVoices_.find(voice); it != simulatedVoices_.end()) {
        simulated_->setPaused(it->second, paused);
    }
    if (auto it = voices_.find(voice); it != voices_.end()) {
        device_->setPaused(it->second, paused);
    }
}

void OpeningAudio::setFocused(bool focused) {
    poll();
    focused_ = focused;
    if (device_) {
        device_->setFocused(focused);
    } else {
        simulated_->setFocused(focused);
    }
}

} // namespace dw

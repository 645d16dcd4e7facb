#pragma once

#include "engine/audio/AudioBackend.h"

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dw {

class Time;

/// Opens the sound device on a thread of its own, so the first frame does not wait for it
/// (probing for a device that is not there takes about a tenth of a second). Until it is open,
/// plays are kept and start when it opens, that much late; when it cannot be opened, one line
/// on stderr says so and they, and all later ones, are simulated in game time. Until then they
/// are simulated beside, from the frame they were asked in: without a device the game hears
/// exactly what a headless run hears, however long the opening took.
class OpeningAudio : public AudioBackend {
public:
    explicit OpeningAudio(const Time& time);
    ~OpeningAudio() override;

    Voice play(const AudioClip& clip, bool loop, float volume) override;
    void stop(Voice voice) override;
    bool playing(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;
    void setPaused(Voice voice, bool paused) override;
    void setFocused(bool focused) override;

    /// Takes the device once it is open (or known to be missing), without waiting.
    void poll();
    /// Waits for the device; then "mixer", or "simulated" without one.
    const std::string& settle();

private:
    struct Waiting {
        Voice voice;
        const AudioClip* clip;
        bool loop;
        float volume;
        bool held = false;
    };
    void take(std::unique_ptr<AudioBackend> device);

    const Time& time_;
    /// What the plays would be without a device, kept until the device is known.
    std::unique_ptr<AudioBackend> simulated_;
    /// Our voices to the simulated ones.
    std::unordered_map<Voice, Voice> simulatedVoices_;
    std::future<std::unique_ptr<AudioBackend>> opening_;
    std::unique_ptr<AudioBackend> device_;
    std::string name_ = "opening";
    bool focused_ = true;
    Voice next_ = 1;
    std::vector<Waiting> waiting_;
    /// Our voices to the device's.
    std::unordered_map<Voice, Voice> voices_;
};

} // namespace dw

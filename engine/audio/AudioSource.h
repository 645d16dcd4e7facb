#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {

class AudioClip;
class AudioSystem;

/// Plays a clip from its object. A disabled source, or one on an inactive object, is silent:
/// switching it off stops it, and Play does nothing.
class AudioSource : public Component {
public:
    /// Start again from the beginning whenever the clip ends.
    bool loop = false;
    /// 0 (silent) to 1 (full); changes apply to a sounding clip from the next frame.
    float volume = 1.0f;
    /// Starts playing each time the source is switched on (also when its scene starts).
    bool playOnAwake = false;
    /// Goes on sounding while the game is paused (a menu's click). Music always does; other
    /// sounds are held where they are and go on when the game does.
    bool playsWhilePaused = false;

    const AudioClip* clip() const { return clip_; }
    /// Replaces the clip; a source that plays another clip stops.
    void setClip(const AudioClip* clip);

    /// Plays the clip from its start (again, if it already plays).
    void Play();
    void Stop();
    /// The clip still sounds (the simulated backend: for its length in game time).
    bool isPlaying() const;
    /// The backend's voice of the current play; 0 for none.
    AudioBackend::Voice voice() const { return voice_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<AudioSource>& t);

private:
    const AudioClip* clip_ = nullptr;
    AudioSystem* system_ = nullptr;
    AudioBackend::Voice voice_ = 0;
};

} // namespace dw

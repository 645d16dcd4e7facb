/*
 * Turns Play and Stop on a component into backend voices. Play drops the old voice, starts a new
 * one and reports it to AudioSystem, whose step then keeps its volume current; Stop undoes both. A
 * nonzero voice_ implies that system_ is set, since only Play assigns voices, so Stop and
 * isPlaying need no check of it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace dw {

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("playsWhilePaused", &AudioSource::playsWhilePaused)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        throw DataError("object '" + object().name() +
                        "', component 'AudioSource', field 'volume': must be 0 to 1, got " +
                        std::to_string(volume));
    }
}

void AudioSource::setClip(const AudioClip* clip) {
    if (clip == clip_) {
        return;
    }
    Stop();
    clip_ = clip;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (clip_ == nullptr) {
        throw DataError("object '" + object().name() +
                        "', component 'AudioSource': Play() with no clip (field 'clip')");
    }
    if (system_ == nullptr) {
        system_ = &engine().system<AudioSystem>();
    }
    // voice_ is 0 after this, so a backend play that throws leaves the source silent.
    Stop();
    voice_ =
        system_->backend().play(*clip_, loop, AudioSystem::loudness(*this, engine().settings()));
    system_->sounding(*this);
}

void AudioSource::Stop() {
    if (voice_ == 0) {
        return;
    }
    system_->backend().stop(voice_);
    system_->silent(*this);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && system_->backend().playing(voice_);
}

void AudioSource::OnEnable() {
    // Without a clip Play() would throw; switching on an empty source is allowed.
    if (playOnAwake && clip_ != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace dw

/*
 * Starts a sound on an object kept through scene loads, then destroys that object once the sound
 * has stopped or its source is gone.
 */
#include "PassingCue.h"

#include "engine/core/Engine.h"

void PassingCue::PlayAcross() {
    dw::AudioSource* s = sound.get();
    if (s == nullptr || _playing) {
        return;
    }
    dw::engine().scenes().surviveLoads(object());
    s->Play();
    _playing = true;
}

void PassingCue::Update() {
    const dw::AudioSource* s = sound.get();
    if (_playing && (s == nullptr || !s->isPlaying())) {
        object().destroy();
    }
}

void PassingCue::reflect(dw::TypeBuilder<PassingCue>& t) {
    t.field("sound", &PassingCue::sound).op("PlayAcross", &PassingCue::PlayAcross);
}

#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// A sound that plays on across a scene change, such as the level end's fanfare: `PlayAcross`
/// takes its object out of the scene, so the load that follows does not cut it, and the object
/// goes once the sound is over.
class PassingCue : public dw::Component {
public:
    dw::ComponentRef<dw::AudioSource> sound;

    void PlayAcross();
    void Update() override;

    static void reflect(dw::TypeBuilder<PassingCue>& t);

private:
    bool _playing = false;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class AudioClip;
class AudioSource;
} // namespace dw

/// A hall: while the heroine is inside, her steps, jumps, landing and call sound with the
/// hall's echo. Only she switches them; anything else coming and going is ignored.
class SetHall : public dw::Component {
public:
    dw::ComponentRef<dw::AudioSource> footstep1, footstep2, footstep3, jumpSnd, jumpSnd2,
        landingSnd, call;
    const dw::AudioClip* footstep1Hall = nullptr;
    const dw::AudioClip* footstep2Hall = nullptr;
    const dw::AudioClip* footstep3Hall = nullptr;
    const dw::AudioClip* jumpSndHall = nullptr;
    const dw::AudioClip* jumpSnd2Hall = nullptr;
    const dw::AudioClip* landingSndHall = nullptr;
    const dw::AudioClip* callHall = nullptr;
    const dw::AudioClip* footstep1Normal = nullptr;
    const dw::AudioClip* footstep2Normal = nullptr;
    const dw::AudioClip* footstep3Normal = nullptr;
    const dw::AudioClip* jumpSndNormal = nullptr;
    const dw::AudioClip* jumpSnd2Normal = nullptr;
    const dw::AudioClip* landingSndNormal = nullptr;
    const dw::AudioClip* callNormal = nullptr;

    void OnTriggerEnter(dw::Object& other) override;
    void OnTriggerExit(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<SetHall>& t);

private:
    void swap(bool hall);
};

#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// An area that rescales the heroine as she enters it and draws her on the "Rohre" sorting layer
/// (inside the pipes); an area with her own scale brings her back to "Default".
class ShrinkPlayer : public dw::Component {
public:
    /// The heroine's scale in the world from the entry on.
    dw::Vec2 changedScale{1.0f, 1.0f};
    /// Played when the entry makes her smaller or bigger; an entry that leaves her size as it
    /// is stays silent. Optional.
    dw::ComponentRef<dw::AudioSource> shrinkSound;
    dw::ComponentRef<dw::AudioSource> growSound;

    /// The heroine's own scale, which also means the "Default" layer.
    static constexpr dw::Vec2 kNormalScale{1.0f, 1.0f};

    void Start() override;
    void OnTriggerEnter(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<ShrinkPlayer>& t);

private:
    dw::ObjectRef _player;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class AudioSource;
}

/// A door: the heroine stepping in is moved to (`x`, `y`). The camera cuts after her
/// (`FollowCamera.cutDistance`), so she is never off screen while it catches up.
class Doors : public dw::Component {
public:
    /// The object moved: the heroine.
    dw::ObjectRef player;
    /// The destination, world units.
    float y = 0.0f;
    float x = 0.0f;
    /// Played as she goes through; may be unset.
    dw::ComponentRef<dw::AudioSource> doorSound;

    void OnTriggerEnter(dw::Object& other) override;

    dw::Vec2 destination() const { return _destination; }

    static void reflect(dw::TypeBuilder<Doors>& t);

private:
    void checkData() const;

    dw::Vec2 _destination;
};

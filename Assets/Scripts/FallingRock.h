#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class Animator;
class AudioSource;
class CapsuleCollider2D;
class SpriteRenderer;
} // namespace dw

/// A rock that waits hidden and not solid until it is enabled; then it shows itself, rumbles
/// once, drops to its landing point, vanishes there and goes back up, ready to fall again.
class FallingRock : public dw::Component {
public:
    /// The landing point.
    dw::ObjectRef targetposition;
    /// World units per second.
    float speed = 1000.0f;
    /// The rock's own sound, taken at start.
    dw::ComponentRef<dw::AudioSource> rumble;
    /// Landed at least once; never cleared.
    bool hasFallen = false;
    /// Where the rock goes back to after landing, world units.
    dw::Vec2 originalPosition;
    /// Heard and seen where it lands (optional): the impact, and dust whose trigger "puff" fires.
    dw::ComponentRef<dw::AudioSource> impact;
    dw::ComponentRef<dw::Animator> dust;

    void Start() override;
    void Update() override;

    static void reflect(dw::TypeBuilder<FallingRock>& t);

private:
    void checkData() const;

    dw::ComponentRef<dw::SpriteRenderer> _spriteRenderer;
    dw::ComponentRef<dw::CapsuleCollider2D> _collider;
    bool _canRumble = true;
};

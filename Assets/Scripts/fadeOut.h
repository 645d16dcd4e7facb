#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

/// A way out: anything that enters shows the fade sprite, whose animation ends by calling
/// `MoveOn`, which loads the next scene.
class FadeOut : public dw::Component {
public:
    /// The fade sprite, hidden until the trigger fires.
    dw::ComponentRef<dw::SpriteRenderer> spriteRenderer;

    /// Loads the scene after this one in the scene list.
    void MoveOn();

    void OnTriggerEnter(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<FadeOut>& t);
};

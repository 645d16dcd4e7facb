#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

/// The checkpoint spirit, one per level on the object tagged "spirit checki". Shown, it stands
/// where the heroine resumed or left the game; hidden, it rides along with her, unseen, until
/// the game is left again.
class SpiritChecki : public dw::Component {
public:
    /// The heroine.
    dw::ObjectRef player;
    /// The spirit's picture; the spirit shows while it is enabled.
    dw::SpriteRenderer* Ren = nullptr;

    /// Found on creation: checkpoints ask whether the spirit shows in their own start.
    void Awake() override;

    /// Hides the spirit and makes it ride along with the heroine, 0.4 below her.
    void HideChecki();
    /// Shows the spirit where it is, standing free; `animate` plays its greeting (layer 1).
    void ShowChecki(bool animate);

    bool shown() const { return Ren != nullptr && Ren->enabled(); }

    static void reflect(dw::TypeBuilder<SpiritChecki>& t);

private:
    dw::Animator* _anim = nullptr;
};

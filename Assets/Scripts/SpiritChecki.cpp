/*
 * Switches the spirit between riding along unseen and standing free in view, by turning its
 * renderer off or on and attaching or detaching its transform.
 */
#include "SpiritChecki.h"

void SpiritChecki::reflect(dw::TypeBuilder<SpiritChecki>& t) {
    t.field("player", &SpiritChecki::player);
}

void SpiritChecki::Awake() {
    Ren = getComponent<dw::SpriteRenderer>();
    _anim = getComponent<dw::Animator>();
}

void SpiritChecki::HideChecki() {
    if (_anim != nullptr) {
        _anim->setLayerWeight(2, 100.0f);
    }
    if (Ren != nullptr) {
        Ren->setEnabled(false);
    }
    dw::Object* heroine = player.get();
    if (heroine == nullptr) {
        return;
    }
    const dw::Vec3 at = heroine->transform().position();
    // Placed before it is attached: with the heroine at (3, 2) the spirit goes to (3, 1.6), with z
    // at 0.
    transform().setPosition({at.x, at.y - 0.4f, 0.0f});
    transform().setParent(&heroine->transform());
}

void SpiritChecki::ShowChecki(bool animate) {
    transform().detach();
    if (Ren != nullptr) {
        Ren->setEnabled(true);
    }
    if (animate && _anim != nullptr) {
        _anim->setLayerWeight(1, 100.0f);
    }
}

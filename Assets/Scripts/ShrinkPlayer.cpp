#include "ShrinkPlayer.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

void ShrinkPlayer::Start() {
    dw::Object* p = dw::engine().scenes().findWithTag("Player");
    _player = p ? p->ref() : dw::ObjectRef();
}

void ShrinkPlayer::OnTriggerEnter(dw::Object& other) {
    dw::Object* player = _player.get();
    if (!other.compareTag("Player") || player == nullptr) {
        return;
    }
    // Her world scale is what counts: on a platform her local scale is relative to it, and
    // leaving it keeps the world scale, so a local write would carry the platform's in.
    dw::Vec2 local = changedScale;
    if (const dw::Object* parent = player->parent()) {
        const dw::Vec2 ps = parent->transform().lossyScale();
        local = {ps.x != 0.0f ? changedScale.x / ps.x : changedScale.x,
                 ps.y != 0.0f ? changedScale.y / ps.y : changedScale.y};
    }
    const float before = player->transform().lossyScale().y;
    player->transform().setLocalScale(local);
    const float after = player->transform().lossyScale().y;
    dw::AudioSource* cue = after < before - 1e-4f   ? shrinkSound.get()
                           : after > before + 1e-4f ? growSound.get()
                                                    : nullptr;
    if (cue != nullptr) {
        cue->Play();
    }
    if (auto* r = player->getComponent<dw::SpriteRenderer>()) {
        const bool normal = (changedScale - kNormalScale).sqrMagnitude() < 1e-10f;
        r->sortingLayer = normal ? "Default" : "Rohre";
    }
}

void ShrinkPlayer::reflect(dw::TypeBuilder<ShrinkPlayer>& t) {
    t.field("changedScale", &ShrinkPlayer::changedScale)
        .field("shrinkSound", &ShrinkPlayer::shrinkSound)
        .field("growSound", &ShrinkPlayer::growSound);
}

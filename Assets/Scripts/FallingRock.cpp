/*
 * Runs one fall per enabling: the first frame rumbles and shows the rock, later frames step it
 * down, and the landing frame resets it and switches the component off. The flag _canRumble links
 * these stages: true while waiting, false during a fall.
 */
#include "FallingRock.h"

#include "EnemyRoute.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

void FallingRock::reflect(dw::TypeBuilder<FallingRock>& t) {
    t.field("targetposition", &FallingRock::targetposition)
        .field("speed", &FallingRock::speed)
        .field("hasFallen", &FallingRock::hasFallen)
        .field("originalPosition", &FallingRock::originalPosition)
        .field("impact", &FallingRock::impact)
        .field("dust", &FallingRock::dust)
        .check(&FallingRock::checkData);
}

void FallingRock::checkData() const {
    Route::require(targetposition, "targetposition");
}

void FallingRock::Start() {
    rumble = getComponent<dw::AudioSource>();
    _spriteRenderer = getComponent<dw::SpriteRenderer>();
    _collider = getComponent<dw::CapsuleCollider2D>();
}

void FallingRock::Update() {
    const dw::Object* target = targetposition.get();
    if (target == nullptr) {
        return;
    }
    // Collider and sprite switch together, so the rock is never solid while hidden by this call; a
    // missing one is skipped.
    auto show = [this](bool on) {
        if (_collider) {
            _collider->setEnabled(on);
        }
        if (_spriteRenderer) {
            _spriteRenderer->setEnabled(on);
        }
    };
    if (Route::reached(object(), targetposition)) {
        // Only a rock that was seen falling lands with a sound and dust.
        if (!_canRumble) {
            if (impact) {
                impact->Play();
            }
            if (dust) {
                Route::showTrigger(dust->object(), "puff");
            }
        }
        // Left at the landing point, the rock would count as arrived as soon as it was enabled
        // again and would not fall.
        transform().setPosition({originalPosition.x, originalPosition.y, 0.0f});
        show(false);
        setEnabled(false);
        // Rearms the rumble for the next fall.
        _canRumble = true;
        hasFallen = true;
        return;
    }
    if (_canRumble) {
        _canRumble = false;
        if (rumble) {
            rumble->Play();
        }
    }
    show(true);
    Route::step(transform(), object(), targetposition, speed);
}

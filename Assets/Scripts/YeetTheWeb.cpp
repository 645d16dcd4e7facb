/*
 * Waits until the web's body is destroyed, then starts the tear's sound, picture and animation
 * once; the op ByebyeWeb destroys the whole web.
 */
#include "YeetTheWeb.h"

#include "EnemyRoute.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"

void YeetWeb::reflect(dw::TypeBuilder<YeetWeb>& t) {
    t.field("spiderweb", &YeetWeb::spiderweb)
        .field("sibling", &YeetWeb::sibling)
        .field("sprite", &YeetWeb::sprite)
        .field("webTear", &YeetWeb::webTear)
        .field("tearAnimation", &YeetWeb::tearAnimation)
        .check(&YeetWeb::checkData)
        .op("ByebyeWeb", &YeetWeb::ByebyeWeb);
}

void YeetWeb::checkData() const {
    Route::require(spiderweb, "spiderweb");
    Route::require(sibling, "sibling");
    Route::require(sprite, "sprite");
}

void YeetWeb::Update() {
    // Once: a tear that restarted its sound every frame would only buzz.
    if (_tearing || !sibling.isDestroyed()) {
        return;
    }
    _tearing = true;
    // checkData does not ask for webTear or tearAnimation, so each is tested here and a web
    // without them still shows its tear.
    if (webTear) {
        webTear->Play();
    }
    if (sprite) {
        sprite->setEnabled(true);
    }
    if (tearAnimation) {
        tearAnimation->setEnabled(true);
    }
}

void YeetWeb::ByebyeWeb() {
    // A web that is already gone is left alone.
    if (dw::Object* web = spiderweb.get()) {
        web->destroy();
    }
}

#include "fadeOut.h"

#include "engine/core/Engine.h"

void FadeOut::OnTriggerEnter(dw::Object& /*other*/) {
    // No tag test: whatever reaches the exit starts the fade.
    if (dw::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->setEnabled(true);
    }
}

void FadeOut::MoveOn() {
    dw::SceneManager& scenes = dw::engine().scenes();
    scenes.load(scenes.active().buildIndex() + 1);
}

void FadeOut::reflect(dw::TypeBuilder<FadeOut>& t) {
    t.field("spriteRenderer", &FadeOut::spriteRenderer).op("MoveOn", &FadeOut::MoveOn);
}

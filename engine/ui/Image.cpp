/*
 * Works out which sprite an image shows, in what colour and in which rectangle. A button's look is
 * stored beside the image's own fields and combined with them on each query, so taking the look
 * away brings the image back unchanged.
 */
#include "engine/ui/Image.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace dw {

void Image::reflect(TypeBuilder<Image>& t) {
    reflectElement(t);
    t.field("sprite", &Image::sprite)
        .field("overrideSprite", &Image::overrideSprite)
        .field("color", &Image::color)
        .field("preserveAspect", &Image::preserveAspect);
}

const SpriteRef& Image::displayedSprite() const {
    if (lookSprite_) {
        return lookSprite_;
    }
    return overrideSprite ? overrideSprite : sprite;
}

Color Image::displayedColor() const {
    const Engine* e = Engine::tryCurrent();
    float fade = 1.0f;
    if (e != nullptr && onTouchControls()) {
        const Input* input = e->findSystem<Input>();
        // A missing Input counts as touch in use. Without an engine the fade stays at 1.
        fade = input == nullptr || input->touchInUse() ? e->settings().touchOpacity : 0.0f;
    }
    return {color.r * lookTint_.r, color.g * lookTint_.g, color.b * lookTint_.b,
            color.a * lookTint_.a * fade};
}

Rect Image::drawRect() const {
    const Rect r = canvasRect();
    const SpriteRef& s = displayedSprite();
    // Without a sprite, or with a size of zero or less, there are no proportions to keep.
    if (!preserveAspect || !s || s->w <= 0 || s->h <= 0 || r.w <= 0.0f || r.h <= 0.0f) {
        return r;
    }
    const float aspect = static_cast<float>(s->w) / static_cast<float>(s->h);
    // A 200 x 100 sprite in a 300 x 300 box has aspect 2: w is min(300, 600) = 300, h is 150, and
    // y moves up by 75.
    const float w = std::min(r.w, r.h * aspect);
    const float h = w / aspect;
    return {r.x + (r.w - w) / 2.0f, r.y + (r.h - h) / 2.0f, w, h};
}

void Image::setButtonLook(const SpriteRef& sprite, Color tint) {
    lookSprite_ = sprite;
    lookTint_ = tint;
}

} // namespace dw

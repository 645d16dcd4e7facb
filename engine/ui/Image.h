#pragma once

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiElement.h"

namespace dw {

/// A picture on the canvas. The override sprite, when set, is shown instead of `sprite`.
class Image : public UiElement {
public:
    SpriteRef sprite;
    SpriteRef overrideSprite;
    Color color;
    /// Keeps the sprite's proportions inside `size`.
    bool preserveAspect = false;

    const SpriteRef& displayedSprite() const { return overrideSprite ? overrideSprite : sprite; }

    static void reflect(TypeBuilder<Image>& t);
};

} // namespace dw

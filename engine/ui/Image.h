#pragma once

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiElement.h"

namespace dw {

/// A picture on the canvas. The override sprite, when set, is shown instead of `sprite`; a Button
/// on the same object may lay its pressed or disabled look over both.
class Image : public UiElement {
public:
    SpriteRef sprite;
    SpriteRef overrideSprite;
    /// Multiplies the sprite's colours and alpha.
    Color color;
    /// Keeps the sprite's proportions inside `size`.
    bool preserveAspect = false;

    /// The sprite to draw: the button look's sprite, else the override sprite, else `sprite`.
    const SpriteRef& displayedSprite() const;
    /// `color` times the button look's tint, and on touch controls the touch opacity setting,
    /// or nothing at all while the player is at the keys (`Input::touchInUse`).
    Color displayedColor() const;
    /// The rectangle the sprite fills, canvas units: the element's, or with `preserveAspect` the
    /// largest one of the sprite's proportions centred in it.
    Rect drawRect() const;

    /// Set by a Button to show its state: a sprite that replaces the others (empty for none) and a
    /// tint (white for none).
    void setButtonLook(const SpriteRef& sprite, Color tint);

    static void reflect(TypeBuilder<Image>& t);

private:
    SpriteRef lookSprite_;
    Color lookTint_;
};

} // namespace dw

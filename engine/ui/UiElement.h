#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/FrameOverlay.h"
#include "engine/render/Rect.h"

namespace dw {

/// Something drawn on the canvas. Its object's world position, read as canvas units, is the
/// element's centre, so a child element sits at its offset from its parent. Drawn and hit only
/// while enabled on an active object.
class UiElement : public Component {
public:
    UiElement() { trackWhileOn(shownSet()); }

    /// Every element switched on (enabled on an active object), of any engine's scenes: what
    /// drawing, hit tests and focus read each frame (engine/ui/UiOrder.h narrows it to one).
    static const ActiveSet& shown() { return shownSet(); }

    /// Width and height, canvas units, before the object's world scale.
    Vec2 size{100.0f, 100.0f};
    /// Takes presses and counts for "is the point over UI"; text labels start without it.
    bool raycastTarget = true;

    /// The element's centre, canvas units.
    Vec2 canvasPosition() const;
    /// The rectangle covered, canvas units: `size` times the world scale (and the touch size
    /// setting on a touch-controls canvas), centred on the position.
    Rect canvasRect() const;
    /// The element lies below an enabled canvas marked `touchControls`.
    bool onTouchControls() const;

protected:
    static ActiveSet& shownSet();

    /// Reflects the fields every element has; called from each element type's `reflect`.
    template <class T> static void reflectElement(TypeBuilder<T>& t) {
        t.field("size", static_cast<Vec2 T::*>(&UiElement::size))
            .field("raycastTarget", static_cast<bool T::*>(&UiElement::raycastTarget));
    }
};

} // namespace dw

#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiBinding.h"

#include <vector>

namespace dw {

class Image;

/// A pressable control: presses on any UI element of its object or its children reach it (the
/// UI system hit-tests them). It shows its state on the Image of its own object, by tint or by
/// sprite. A button that is not interactable ignores presses.
class Button : public Component {
public:
    enum class State { Normal, Pressed, Disabled };
    enum class Transition { None, Tint, Sprites };

    Transition transition = Transition::Tint;
    /// Tints multiplied into the Image's colour (Transition::Tint).
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Tint of the button that holds the keyboard and gamepad focus (see `focusedSprite`).
    Color focusedColor{1.0f, 0.86f, 0.45f, 1.0f};
    /// Takes part in keyboard and gamepad focus (menu buttons); in-game buttons such as the
    /// jump button stay out, so the arrow keys keep moving the heroine.
    bool navigable = false;
    /// Sprites shown instead of the Image's own (Transition::Sprites); empty keeps the Image's.
    SpriteRef pressedSprite;
    SpriteRef disabledSprite;
    /// Shown while the button holds the focus (Transition::Sprites); empty tints it instead.
    SpriteRef focusedSprite;

    /// A press that began on the button ended over it.
    std::vector<UiBinding> onClick;
    /// A finger (or the mouse) went down on the button.
    std::vector<UiBinding> onPointerDown;
    /// The finger that went down on the button lifted, wherever it is (also when cancelled).
    std::vector<UiBinding> onPointerUp;

    bool interactable() const { return interactable_; }
    /// A button made non-interactable while held shows disabled and gives no click on release.
    void setInteractable(bool interactable);
    State state() const;
    /// Set by the focus navigation; shows as `focusedColor` while the button is normal.
    void setFocused(bool focused);
    bool focused() const { return focused_; }

    /// The UI system's pointer events, one per finger. Events reach the bindings only while the
    /// button is enabled on an active object; a release always ends the hold.
    void pointerDown();
    /// `over`: the release happened over the button (a click when it is interactable).
    void pointerUp(bool over);
    /// A held pointer moved onto (true) or off (false) the button.
    void pointerOver(bool over);
    /// Some finger holds the button.
    bool held() const { return holders_ > 0; }

    void Start() override;
    void OnEnable() override;

    static void reflect(TypeBuilder<Button>& t);

private:
    void showState();

    bool interactable_ = true;
    bool focused_ = false;
    /// Fingers holding the button, and those of them over it.
    int holders_ = 0;
    int holdersOver_ = 0;
};

/// "none", "tint", "sprites".
template <> struct Codec<Button::Transition> {
    static void read(const Json& v, Button::Transition& out, const FieldContext& ctx);
};

} // namespace dw

/*
 * Turns pointer, focus and interactable changes into a button state, updates the look to match and
 * runs the handlers. Two counts drive it: holders_ is the number of presses begun here and not yet
 * released, holdersOver_ the number of those now over the button. Each accepted change calls
 * showState, which works out the whole look afresh from the current fields.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Image.h"
#include "engine/ui/NameCodec.h"
#include "engine/ui/TextLabel.h"

#include <nlohmann/json.hpp>

namespace dw {

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable_)
        .field("transition", &Button::transition)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("focusedColor", &Button::focusedColor)
        .field("navigable", &Button::navigable)
        .field("pressedSprite", &Button::pressedSprite)
        .field("disabledSprite", &Button::disabledSprite)
        .field("focusedSprite", &Button::focusedSprite)
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp);
}

void Button::setInteractable(bool interactable) {
    interactable_ = interactable;
    showState();
}

void Button::setFocused(bool focused) {
    focused_ = focused;
    showState();
}

Button::State Button::state() const {
    // Disabled wins over held, so a button turned off during a press looks disabled at once.
    if (!interactable_) {
        return State::Disabled;
    }
    return holdersOver_ > 0 ? State::Pressed : State::Normal;
}

void Button::pointerDown() {
    if (!interactable_ || !isActiveAndEnabled()) {
        return;
    }
    ++holders_;
    ++holdersOver_;
    showState();
    invokeAll(onPointerDown);
}

void Button::pointerOver(bool over) {
    if (holders_ == 0) {
        return;
    }
    // With two presses held, one sliding off takes the count from 2 to 1 and the button stays
    // Pressed. Callers report only crossings of the edge, as the same side given twice would be
    // counted twice.
    holdersOver_ += over ? 1 : -1;
    showState();
}

void Button::pointerUp(bool over) {
    if (holders_ == 0) {
        return;
    }
    // Counted down before the checks below, so a button disabled while held does not keep the
    // press. A press that slid off has already left holdersOver_, so its release must come with
    // over false.
    --holders_;
    if (over) {
        --holdersOver_;
    }
    showState();
    if (!isActiveAndEnabled()) {
        return;
    }
    invokeAll(onPointerUp);
    // interactable_ is read after the onPointerUp handlers, so one that turns the button off
    // cancels the click.
    if (over && interactable_) {
        invokeAll(onClick);
    }
}

namespace {

// A child with an Image of its own is a panel of its own (the lever button carries Yuri's speech
// bubble): its words keep their colour whatever the button's state.
void tintLabels(Object& o, Color tint) {
    for (TextLabel* label : o.getComponents<TextLabel>()) {
        label->setButtonTint(tint);
    }
    for (int i = 0; i < o.childCount(); ++i) {
        Object& child = *o.child(i);
        // Only children are tested, so the button's own Image does not stop the walk. A skipped
        // child takes its whole subtree with it.
        if (child.getComponent<Image>() == nullptr) {
            tintLabels(child, tint);
        }
    }
}

} // namespace

void Button::showState() {
    const State s = state();
    // The button's own words grey out with it, so a disabled one reads as such.
    tintLabels(object(), s == State::Disabled ? disabledColor : Color{});
    Image* image = getComponent<Image>();
    if (image == nullptr) {
        return;
    }
    // Focus shows only at rest; the pressed and disabled looks take precedence.
    const bool showFocus = focused_ && s == State::Normal;
    switch (transition) {
    case Transition::None:
        image->setButtonLook({}, showFocus ? focusedColor : Color{});
        break;
    case Transition::Tint:
        image->setButtonLook({}, s == State::Pressed    ? pressedColor
                                 : s == State::Disabled ? disabledColor
                                 : showFocus            ? focusedColor
                                                        : normalColor);
        break;
    case Transition::Sprites:
        if (showFocus) {
            // Without a focus sprite, the colour marks the focus instead.
            image->setButtonLook(focusedSprite, focusedSprite ? Color{} : focusedColor);
            break;
        }
        image->setButtonLook(s == State::Pressed    ? pressedSprite
                             : s == State::Disabled ? disabledSprite
                                                    : SpriteRef(),
                             {});
        break;
    }
}

// The reflected field is interactable_ itself, so data sets it without going through
// setInteractable and the look has to be applied here.
void Button::Start() {
    showState();
}

void Button::OnEnable() {
    showState();
}

void Codec<Button::Transition>::read(const Json& v, Button::Transition& out,
                                     const FieldContext& ctx) {
    // Only the strings are passed on, so a name's position is what ties it to an enumerator; keep
    // the order in step with the enum.
    static const char* const kNames[] = {"none", "tint", "sprites"};
    readEnumName(v, out, ctx, kNames);
}

} // namespace dw

#pragma once

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"
#include "engine/ui/UiElement.h"

#include <string>

namespace dw {

/// UTF-8 text on the canvas, laid out in the element's rectangle (see TextLayout.h).
class TextLabel : public UiElement {
public:
    enum class Align { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    TextLabel() { raycastTarget = false; }

    std::string text;
    /// Em height of the font, canvas units.
    float fontSize = 48.0f;
    Color color;
    Align align = Align::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    /// Breaks lines to fit the element's width; otherwise only at line feeds.
    bool wrap = true;

    /// Insists on a positive font size.
    void Awake() override;

    /// The colour drawn: `color` times the tint of the button the label belongs to.
    Color displayedColor() const;
    /// Set by a Button on the labels of its object and children (dimmed while disabled).
    void setButtonTint(Color tint) { buttonTint_ = tint; }

    static void reflect(TypeBuilder<TextLabel>& t);

private:
    Color buttonTint_;
};

/// "left", "center", "right".
template <> struct Codec<TextLabel::Align> {
    static void read(const Json& v, TextLabel::Align& out, const FieldContext& ctx);
};
/// "top", "middle", "bottom".
template <> struct Codec<TextLabel::VerticalAlign> {
    static void read(const Json& v, TextLabel::VerticalAlign& out, const FieldContext& ctx);
};

} // namespace dw

/*
 * Registers a label's data fields, rejects a bad font size when the label awakes, mixes its colour
 * with the button's tint, and reads the two alignments by name.
 */
#include "engine/ui/TextLabel.h"

#include "engine/ui/NameCodec.h"

#include <nlohmann/json.hpp>

namespace dw {

void TextLabel::reflect(TypeBuilder<TextLabel>& t) {
    reflectElement(t);
    t.field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("align", &TextLabel::align)
        .field("verticalAlign", &TextLabel::verticalAlign)
        .field("wrap", &TextLabel::wrap);
}

void TextLabel::Awake() {
    // Written as a negation so that NaN is refused too, along with zero and negative sizes.
    if (!(fontSize > 0.0f)) {
        throw DataError("object '" + object().name() +
                        "', component 'TextLabel', field 'fontSize': must be positive, got " +
                        std::to_string(fontSize));
    }
}

Color TextLabel::displayedColor() const {
    return {color.r * buttonTint_.r, color.g * buttonTint_.g, color.b * buttonTint_.b,
            color.a * buttonTint_.a};
}

void Codec<TextLabel::Align>::read(const Json& v, TextLabel::Align& out, const FieldContext& ctx) {
    // The order must follow the enumerators, since the index found is cast to the enum: "right" at
    // index 2 becomes Align::Right.
    static const char* const kNames[] = {"left", "center", "right"};
    readEnumName(v, out, ctx, kNames);
}

void Codec<TextLabel::VerticalAlign>::read(const Json& v, TextLabel::VerticalAlign& out,
                                           const FieldContext& ctx) {
    // Tied to the order of VerticalAlign in the same way.
    static const char* const kNames[] = {"top", "middle", "bottom"};
    readEnumName(v, out, ctx, kNames);
}

} // namespace dw

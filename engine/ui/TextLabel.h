#pragma once

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"
#include "engine/ui/UiElement.h"

#include <string>

namespace dw {

/// UTF-8 text on the canvas, wrapped to the element's width.
class TextLabel : public UiElement {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    /// Glyph height, canvas units.
    float fontSize = 48.0f;
    Color color;
    Align align = Align::Left;
    bool wrap = true;

    static void reflect(TypeBuilder<TextLabel>& t);
};

} // namespace dw

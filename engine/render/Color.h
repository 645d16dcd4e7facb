#pragma once

#include "engine/reflect/Codec.h"

namespace dw {

/// An RGBA colour, each channel 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
};

/// "#rrggbb" or "#rrggbbaa", [r, g, b] or [r, g, b, a] (0 to 1), or {"r", "g", "b", "a"}; alpha
/// defaults to 1.
template <> struct Codec<Color> {
    static void read(const Json& v, Color& out, const FieldContext& ctx);
};

} // namespace dw

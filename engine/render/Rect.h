#pragma once

#include "engine/reflect/Codec.h"

namespace dw {

/// An axis-aligned rectangle: x, y of its lower-left corner and its size (units as documented
/// where used: viewport fractions, pixels, canvas units).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool operator==(const Rect&) const = default;
    bool contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

/// [x, y, w, h] or {"x", "y", "w", "h"}; the size must not be negative.
template <> struct Codec<Rect> {
    static void read(const Json& v, Rect& out, const FieldContext& ctx);
};

} // namespace dw

#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

namespace dw {

/// What a bounded number read from data must be.
enum class Bound { Positive, NonNegative };

/// A number, or a pair of numbers, that data must give within its bound: a size, a radius, a
/// mass. A value outside it is a load error that names the file, object and field.
template <class T, Bound B> struct Bounded { T value; };

namespace detail {
inline bool within(float v, Bound b) {
    return b == Bound::Positive ? v > 0.0f : v >= 0.0f;
}
inline bool within(Vec2 v, Bound b) {
    return within(v.x, b) && within(v.y, b);
}
} // namespace detail

template <class T, Bound B> struct Codec<Bounded<T, B>> {
    static void read(const Json& v, Bounded<T, B>& out, const FieldContext& ctx) {
        T value{};
        Codec<T>::read(v, value, ctx);
        if (!detail::within(value, B)) {
            ctx.fail(
                std::string(B == Bound::Positive ? "must be above 0" : "must not be negative") +
                ", got " + dumped(v));
        }
        out.value = value;
    }
};

} // namespace dw

#pragma once

#include "engine/reflect/Codec.h"

#include <cstddef>

namespace dw {

/// Reads an enum written by name in data: `names[i]` stands for the enumerator with value i.
template <class E, std::size_t N>
void readEnumName(const Json& v, E& out, const FieldContext& ctx, const char* const (&names)[N]) {
    out = static_cast<E>(nameIndex(v, ctx, names));
}

} // namespace dw

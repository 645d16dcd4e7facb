#pragma once

#include "engine/reflect/Codec.h"

#include <cstddef>
#include <string>

namespace dw {

/// Reads an enum written by name in data: `names[i]` stands for the enumerator with value i.
template <class E, std::size_t N>
void readEnumName(const Json& v, E& out, const FieldContext& ctx, const char* const (&names)[N]) {
    std::string known;
    for (std::size_t i = 0; i < N; ++i) {
        if (v.is_string() && v.get<std::string>() == names[i]) {
            out = static_cast<E>(i);
            return;
        }
        known += (i == 0 ? "\"" : ", \"") + std::string(names[i]) + "\"";
    }
    ctx.fail("expected one of " + known + ", got " + v.dump());
}

} // namespace dw

#pragma once

#include "engine/reflect/Codec.h"

#include <string>

namespace dw {

/// A reference into the string tables, resolved when it is used.
struct LocalizedString {
    std::string table;
    std::string key;

    bool empty() const { return key.empty(); }
    /// The text for the selected locale (English where that locale lacks the key).
    std::string resolve() const;
    bool operator==(const LocalizedString&) const = default;
};

/// Scene data writes {"table": "Menu", "key": "start"} or "Menu/start". The key must exist in
/// the English tables.
template <> struct Codec<LocalizedString> {
    static void read(const Json& v, LocalizedString& out, const FieldContext& ctx);
};

} // namespace dw

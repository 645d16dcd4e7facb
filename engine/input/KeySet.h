#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace dw {

/// Hashes std::string and std::string_view alike, so sets of names answer string_view look-ups
/// without building a string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// A set of key names.
using KeySet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

} // namespace dw

#pragma once

#include <string>

namespace dw {

/// A locale by its code ("en", "ka", "tok", "ru", "de"); empty for none chosen.
struct LocaleId {
    std::string code;
    bool empty() const { return code.empty(); }
    bool operator==(const LocaleId&) const = default;
};

} // namespace dw

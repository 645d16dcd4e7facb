#pragma once

#include "engine/i18n/Locale.h"
#include "engine/reflect/Codec.h"

#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// One of the game's languages.
struct LocaleInfo {
    LocaleId id;
    /// The language's name in itself ("Deutsch").
    std::string displayName;
};

/// Told when the selected locale changes, while registered.
class LocaleListener {
public:
    virtual ~LocaleListener() = default;
    virtual void localeChanged() = 0;
};

/// The localisation service: the five locales, the selected one, and texts resolved for it.
class Localization {
public:
    /// The locale every text falls back to.
    static constexpr std::string_view kFallbackCode = "en";

    /// English, Georgian, Toki Pona, Russian and German, in this order.
    static const std::vector<LocaleInfo>& locales();
    /// The locale with this code; throws std::invalid_argument for an unknown code.
    static const LocaleInfo& locale(std::string_view code);

    /// English at start; empty after an empty locale was set (no choice yet: texts in English).
    static const LocaleId& selectedLocale();
    /// Switches every registered text and sprite at once. Throws std::invalid_argument for a
    /// code that is not one of the five.
    static void setSelectedLocale(const LocaleId& locale);

    /// The text of (table, key) for the selected locale, or the English one when that locale
    /// lacks it. Throws DataError when English lacks it too.
    static std::string text(std::string_view table, std::string_view key);

    static void addListener(LocaleListener& listener);
    static void removeListener(LocaleListener& listener);
};

/// Scene data names a locale by its code ("ka").
template <> struct Codec<LocaleId> {
    static void read(const Json& v, LocaleId& out, const FieldContext& ctx);
};

} // namespace dw

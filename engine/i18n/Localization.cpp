/*
 * Keeps the process-wide locale choice and its listeners in one function-local static, and
 * resolves texts through StringTables with English as the fallback. A change stores the new choice
 * first and then calls the listeners, which can read it back through selectedLocale() or text().
 * Scene data goes through the same lookup of codes as the setter, with null standing for no
 * choice.
 */
#include "engine/i18n/Localization.h"

#include "engine/i18n/StringTables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace dw {

namespace {
struct State {
    LocaleId selected{std::string(Localization::kFallbackCode)};
    std::vector<LocaleListener*> listeners;
};

State& state() {
    static State s;
    return s;
}
} // namespace

const std::vector<LocaleInfo>& Localization::locales() {
    static const std::vector<LocaleInfo> kLocales = {
        {{"en"}, "English"}, {{"ka"}, "ქართული"}, {{"tok"}, "toki pona"},
        {{"ru"}, "Русский"}, {{"de"}, "Deutsch"},
    };
    return kLocales;
}

const LocaleInfo& Localization::locale(std::string_view code) {
    for (const LocaleInfo& l : locales()) {
        if (l.id.code == code) {
            return l;
        }
    }
    throw std::invalid_argument("unknown locale '" + std::string(code) +
                                "' (the locales are en, ka, tok, ru, de)");
}

const LocaleId& Localization::selectedLocale() {
    return state().selected;
}

void Localization::setSelectedLocale(const LocaleId& id) {
    // An empty id skips the lookup and is stored as it is; an unknown code throws here, before
    // anything has changed.
    if (!id.empty()) {
        locale(id.code);
    }
    State& s = state();
    if (id == s.selected) {
        return;
    }
    s.selected = id;
    // A listener may let go of itself while it is told.
    const std::vector<LocaleListener*> listeners = s.listeners;
    for (LocaleListener* l : listeners) {
        // Checked against the live list, so a listener that an earlier one removed in this round,
        // and may have destroyed, is not called. One added meanwhile is not in the copy and is not
        // told.
        if (std::find(s.listeners.begin(), s.listeners.end(), l) != s.listeners.end()) {
            l->localeChanged();
        }
    }
}

std::string Localization::text(std::string_view table, std::string_view key) {
    const LocaleId& selected = state().selected;
    if (!selected.empty()) {
        if (const std::string* t = StringTables::find(selected.code, table, key)) {
            return *t;
        }
    }
    if (const std::string* t = StringTables::find(kFallbackCode, table, key)) {
        return *t;
    }
    throw DataError(StringTables::fileFor(kFallbackCode) + ": table '" + std::string(table) +
                    "' has no key '" + std::string(key) + "'");
}

void Localization::addListener(LocaleListener& listener) {
    state().listeners.push_back(&listener);
}

void Localization::removeListener(LocaleListener& listener) {
    // Drops every entry for this listener, so one removal undoes repeated registrations; an
    // unregistered listener is no error.
    std::erase(state().listeners, &listener);
}

void Codec<LocaleId>::read(const Json& v, LocaleId& out, const FieldContext& ctx) {
    if (v.is_null()) {
        out = LocaleId{};
        return;
    }
    if (!v.is_string()) {
        ctx.fail("expected a locale code (en, ka, tok, ru, de), got " + v.dump());
    }
    try {
        out = Localization::locale(v.get<std::string>()).id;
    } catch (const std::invalid_argument& e) {
        ctx.fail(e.what());
    }
}

} // namespace dw

/*
 * Reads a table and key pair from scene data in either of two spellings, and looks its text up
 * afresh at each resolve(), so the result follows the current locale. Reading checks the key
 * against English, the last fallback of a lookup, so a bad reference fails while the data is read.
 */
#include "engine/i18n/LocalizedString.h"

#include "engine/i18n/Localization.h"
#include "engine/i18n/StringTables.h"

#include <nlohmann/json.hpp>

namespace dw {

std::string LocalizedString::resolve() const {
    return Localization::text(table, key);
}

void Codec<LocalizedString>::read(const Json& v, LocalizedString& out, const FieldContext& ctx) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        const auto slash = s.find('/');
        // The first slash splits: "Menu/a/b" gives table "Menu" and key "a/b". "/start" and
        // "Menu/" fail, since one part would be empty.
        if (slash == std::string::npos || slash == 0 || slash + 1 == s.size()) {
            ctx.fail("expected \"table/key\", got \"" + s + "\"");
        }
        out = {s.substr(0, slash), s.substr(slash + 1)};
    } else if (v.is_object() && v.size() == 2 && v.contains("table") && v.contains("key") &&
               v["table"].is_string() && v["key"].is_string()) {
        out = {v["table"].get<std::string>(), v["key"].get<std::string>()};
    } else {
        ctx.fail("expected {\"table\": .., \"key\": ..} or \"table/key\", got " + v.dump());
    }
    const std::string* english = nullptr;
    try {
        english = StringTables::find(Localization::kFallbackCode, out.table, out.key);
    } catch (const DataError& e) {
        ctx.fail(e.what());
    }
    if (english == nullptr) {
        ctx.fail(StringTables::fileFor(Localization::kFallbackCode) + " has no key '" + out.key +
                 "' in table '" + out.table + "'");
    }
}

} // namespace dw

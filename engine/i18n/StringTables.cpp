/*
 * Loads the per-locale JSON files into nested maps and answers lookups from a process-wide cache.
 * find() goes through tablesOf(), which reads a locale's file on its first use, while
 * missingKeys() reads the files under its own root directly and leaves the cache alone. Both share
 * readFile(), so they reject the same malformed input.
 */
#include "engine/i18n/StringTables.h"

#include "engine/i18n/Localization.h"
#include "engine/platform/AssetFiles.h"
#include "engine/reflect/Codec.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>

namespace dw {

namespace {
using Table = std::map<std::string, std::string, std::less<>>;
using Tables = std::map<std::string, Table, std::less<>>;

/// The tables of one locale's file; nullopt when it has none.
std::optional<Tables> readFile(const std::filesystem::path& root, std::string_view code) {
    const std::string file = StringTables::fileFor(code);
    const auto text = tryReadAsset(root, file);
    if (!text) {
        return std::nullopt;
    }
    // Parsing without exceptions turns bad JSON into a discarded value, which then gets the same
    // error as a top level that is not an object.
    const Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw DataError(file + ": expected {\"table\": {\"key\": \"text\"}} in valid JSON");
    }
    Tables tables;
    for (auto t = doc.begin(); t != doc.end(); ++t) {
        if (!t.value().is_object()) {
            throw DataError(file + ": table '" + t.key() + "': expected {\"key\": \"text\"}");
        }
        Table& table = tables[t.key()];
        for (auto k = t.value().begin(); k != t.value().end(); ++k) {
            if (!k.value().is_string()) {
                throw DataError(file + ": table '" + t.key() + "', key '" + k.key() +
                                "': expected a string, got " + k.value().dump());
            }
            table.emplace(k.key(), k.value().get<std::string>());
        }
    }
    return tables;
}

struct Cache {
    std::filesystem::path root = defaultAssetRoot();
    // A locale without a file is kept as empty tables, so the file is not looked for again until
    // the root changes.
    std::map<std::string, Tables, std::less<>> byLocale;
};

Cache& cache() {
    static Cache c;
    return c;
}

const Tables& tablesOf(std::string_view code) {
    Cache& c = cache();
    if (auto it = c.byLocale.find(code); it != c.byLocale.end()) {
        return it->second;
    }
    // readFile() runs before the insertion, so a malformed file throws at each lookup and is never
    // cached. Map nodes stay put, so references handed out earlier survive the loading of another
    // locale.
    return c.byLocale.emplace(std::string(code), readFile(c.root, code).value_or(Tables{}))
        .first->second;
}
} // namespace

std::string StringTables::fileFor(std::string_view code) {
    return "Localization/" + std::string(code) + ".json";
}

const std::string* StringTables::find(std::string_view code, std::string_view table,
                                      std::string_view key) {
    const Tables& tables = tablesOf(code);
    auto t = tables.find(table);
    if (t == tables.end()) {
        return nullptr;
    }
    auto k = t->second.find(key);
    // The pointer leads into the cache and holds until setAssetRoot() clears it.
    return k == t->second.end() ? nullptr : &k->second;
}

void StringTables::setAssetRoot(const std::filesystem::path& root) {
    cache().root = root;
    cache().byLocale.clear();
}

std::vector<std::string> StringTables::missingKeys(const std::filesystem::path& root) {
    std::vector<std::string> problems;
    std::map<std::string, Tables> all;
    // The union of (table, key) pairs over every locale that has a file. If en has Menu/start and
    // Menu/quit and ka only Menu/start, the second pass reports quit for ka.
    std::set<std::pair<std::string, std::string>> keys;
    for (const LocaleInfo& l : Localization::locales()) {
        auto tables = readFile(root, l.id.code);
        if (!tables) {
            problems.push_back(fileFor(l.id.code) + ": missing");
            // A locale without a file gets this one entry, not one for each key.
            continue;
        }
        for (const auto& [name, table] : *tables) {
            for (const auto& [key, text] : table) {
                keys.emplace(name, key);
            }
        }
        all.emplace(l.id.code, std::move(*tables));
    }
    for (const auto& [code, tables] : all) {
        for (const auto& [table, key] : keys) {
            auto t = tables.find(table);
            if (t == tables.end() || !t->second.contains(key)) {
                problems.push_back(fileFor(code) + ": table '" + table + "' lacks key '" + key +
                                   "'");
            }
        }
    }
    return problems;
}

} // namespace dw

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// The string tables of every locale, one file per locale: Localization/<code>.json holds
/// {"table": {"key": "text", ...}, ...}. Files are read once, when a text of them is first needed.
class StringTables {
public:
    /// The text of `key` in `table` for the locale `code`, or nullptr when that locale's file
    /// lacks it (or the locale has no file). Throws DataError when the file is malformed.
    static const std::string* find(std::string_view code, std::string_view table,
                                   std::string_view key);
    /// The file a locale's tables are read from, relative to the asset root.
    static std::string fileFor(std::string_view code);
    /// Where tables are read from; defaults to the game data folder. Forgets tables read before.
    static void setAssetRoot(const std::filesystem::path& root);

    /// Every key that some locale has and another lacks, as "ka.json: table 'Menu' lacks key
    /// 'quit'", and every locale without a file; empty when the tables under `root` are complete.
    /// Throws DataError when a file is malformed.
    static std::vector<std::string> missingKeys(const std::filesystem::path& root);
};

} // namespace dw

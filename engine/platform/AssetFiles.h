#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace dw {

/// An asset could not be read; the message names the file.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a whole asset file through SDL_RWops (which also reads from an Android APK).
/// `relative` is relative to `root`. Throws AssetError when it is missing or unreadable.
std::string readAsset(const std::filesystem::path& root, const std::string& relative);
/// As readAsset, but nullopt when the file cannot be opened (it does not exist).
std::optional<std::string> tryReadAsset(const std::filesystem::path& root,
                                        const std::string& relative);

/// True when the asset can be opened.
bool assetExists(const std::filesystem::path& root, const std::string& relative);

/// The game data folder: DEWFALL_ASSETS if set, else Assets/ beside the executable, else the
/// installed data folder seen from the executable (bin/../share/dewfall/Assets), else the
/// source tree's Assets/ (a game run from its build tree).
std::filesystem::path defaultAssetRoot();

} // namespace dw

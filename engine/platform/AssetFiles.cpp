/*
 * Reads game data files whole through SDL's file layer and finds the folder that holds them.
 * tryReadAsset does the reading and reports a file that will not open as nullopt; readAsset turns
 * that into an exception, so the caller picks whether a missing file is an error. A file that
 * opens but reads short throws from both.
 */
#include "engine/platform/AssetFiles.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>

namespace dw {

std::optional<std::string> tryReadAsset(const std::filesystem::path& root,
                                        const std::string& relative) {
    const std::string path = (root / relative).string();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const size_t n = SDL_RWread(rw, buffer, 1, sizeof buffer);
        if (n == 0) {
            break;
        }
        text.append(buffer, n);
    }
    // A read of 0 means the end or an error alike; the size tells a short read apart.
    const Sint64 size = SDL_RWsize(rw);
    SDL_RWclose(rw);
    // SDL_RWsize is negative when the size is unknown; the check is skipped then and what was read
    // is taken as whole.
    if (size >= 0 && static_cast<std::size_t>(size) != text.size()) {
        throw AssetError("cannot read all of asset '" + path + "': " + SDL_GetError());
    }
    return text;
}

bool assetExists(const std::filesystem::path& root, const std::string& relative) {
    SDL_RWops* rw = SDL_RWFromFile((root / relative).string().c_str(), "rb");
    if (rw == nullptr) {
        return false;
    }
    SDL_RWclose(rw);
    return true;
}

std::string readAsset(const std::filesystem::path& root, const std::string& relative) {
    auto text = tryReadAsset(root, relative);
    if (!text) {
        throw AssetError("cannot read asset '" + (root / relative).string() + "'");
    }
    return *text;
}

std::filesystem::path defaultAssetRoot() {
    if (const char* env = std::getenv("DEWFALL_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path folder(base);
        SDL_free(base);
        for (const std::filesystem::path& candidate :
             {folder / "Assets", (folder / DW_INSTALLED_ASSETS).lexically_normal()}) {
            std::error_code ec;
            // Looking for Scenes inside passes over a folder that merely has the right name. With
            // the error_code overload a failed look-up counts as no instead of throwing.
            if (std::filesystem::is_directory(candidate / "Scenes", ec)) {
                return candidate;
            }
        }
    }
    return DW_SOURCE_ASSETS;
}

} // namespace dw

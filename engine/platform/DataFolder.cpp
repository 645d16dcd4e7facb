/*
 * Chooses the folder for saved data once, prepares it and remembers it. Two stored values drive
 * this: the folder set by the app, and the choice already made. Setting a folder clears the
 * choice, so the next request chooses and prepares again.
 */
#include "engine/platform/DataFolder.h"

#include "engine/platform/DataFiles.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <optional>

namespace dw {

namespace {
// Built on the first call, so it can be used whatever order static objects are initialised in.
std::optional<std::filesystem::path>& chosen() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
std::filesystem::path& overridden() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path prefPath() {
    // An empty organisation gives <user data>/Dewfall/ rather than a nested folder.
    char* p = SDL_GetPrefPath("", "Dewfall");
    if (p == nullptr) {
        throw FileError("cannot find a folder for saved data: " + std::string(SDL_GetError()));
    }
    std::filesystem::path folder(p);
    SDL_free(p);
    return folder;
}

std::filesystem::path choose() {
    if (!overridden().empty()) {
        return overridden();
    }
    if (const char* env = std::getenv("DEWFALL_DATA_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return prefPath();
}
} // namespace

const std::filesystem::path& persistentDataPath() {
    if (!chosen()) {
        std::filesystem::path folder = choose();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec || !std::filesystem::is_directory(folder)) {
            throw FileError("cannot create the data folder " + folder.string() + ": " +
                            (ec ? ec.message() : "not a folder"));
        }
        // A save killed part-way leaves its temporary file; the finished file never needs it.
        removeStaleTemporaries(folder);
        // Stored only after the folder is known to exist; after a failure nothing is remembered
        // and the next call tries again.
        chosen() = std::move(folder);
    }
    return *chosen();
}

void setPersistentDataPath(std::filesystem::path folder) {
    overridden() = std::move(folder);
    // This destroys the path that persistentDataPath() returned by reference, so callers must not
    // hold such a reference across this call.
    chosen().reset();
}

void persistDataFolder() {
#ifdef __EMSCRIPTEN__
    // The page's script owns the IndexedDB mount (web/storage.js).
    EM_ASM({
        if (Module.dewfallPersist) {
            Module.dewfallPersist();
        }
    });
#endif
}

} // namespace dw

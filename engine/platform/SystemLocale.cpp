/*
 * Copies SDL's list of preferred locales into plain lower-case language codes.
 */
#include "engine/platform/SystemLocale.h"

#include <SDL.h>

#include <cctype>

namespace dw {

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return out;
    }
    // The array ends at an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        std::string code = l->language;
        for (char& c : code) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Regions are dropped without merging, so en_US and en_GB give "en" twice.
        out.push_back(code);
    }
    SDL_free(locales);
    return out;
}

} // namespace dw

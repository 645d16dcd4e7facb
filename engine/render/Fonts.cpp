/*
 * Hands out fonts from one cache keyed by pixel size, starting the font library and opening the
 * file on a miss. The cache owns the fonts, so callers must not close them.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace dw {

namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const {
        // The cache is a static destroyed at exit, when the library may already be shut down; a
        // font must not be closed after that.
        if (TTF_WasInit() != 0) {
            TTF_CloseFont(f);
        }
    }
};

std::map<int, std::unique_ptr<TTF_Font, FontCloser>>& cache() {
    static std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    return fonts;
}

} // namespace

TTF_Font* uiFont(int pixelSize) {
    // Clamped before the lookup, so 0 and -3 share the entry for size 1.
    pixelSize = std::max(pixelSize, 1);
    auto& fonts = cache();
    if (auto it = fonts.find(pixelSize); it != fonts.end()) {
        return it->second.get();
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    TTF_Font* f = TTF_OpenFont(DW_FONT_FILE, pixelSize);
    if (f == nullptr) {
        throw std::runtime_error(std::string("cannot open the font ") + DW_FONT_FILE + ": " +
                                 TTF_GetError());
    }
    fonts.emplace(pixelSize, std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

} // namespace dw

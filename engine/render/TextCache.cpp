#include "engine/render/TextCache.h"

#include "engine/render/DrawList.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace dw {

namespace {
// About two seconds at 60 frames a second.
constexpr std::uint64_t kKeepFrames = 120;
} // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) {
        SDL_DestroyTexture(e.texture);
    }
    for (auto& [size, f] : fonts_) {
        TTF_CloseFont(f);
    }
}

TTF_Font* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* f = TTF_OpenFont(DW_FONT_FILE, pixelSize);
    if (f == nullptr) {
        throw std::runtime_error(std::string(DW_FONT_FILE) +
                                 ": cannot open the font: " + TTF_GetError());
    }
    return fonts_[pixelSize] = f;
}

const TextCache::Entry* TextCache::get(const TextRun& run) {
    const int wrapWidth = run.wrap ? std::max(1, static_cast<int>(run.box.w)) : 0;
    std::string key = run.text;
    key += '\0';
    key += std::to_string(run.pixelSize) + ":" + std::to_string(wrapWidth) + ":" +
           std::to_string(static_cast<int>(run.align));
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TTF_Font* f = font(run.pixelSize);
        TTF_SetFontWrappedAlign(f, run.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                   : run.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
            f, run.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        if (s == nullptr) {
            // Text of only line breaks or spaces has nothing to draw.
            return nullptr;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        Entry e{t, s->w, s->h, frame_};
        SDL_FreeSurface(s);
        if (t == nullptr) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it = entries_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace dw

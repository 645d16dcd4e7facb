/*
 * Turns each text and pixel size into one white texture and hands the same one back for as long as
 * it keeps being drawn. Every lookup stamps its entry with the current frame number, and ending a
 * frame advances that number and frees the entries whose stamp is too old. Without the call at
 * each frame's end, nothing is freed before destruction.
 */
#include "engine/render/TextCache.h"

#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace dw {

namespace {
// About two seconds at 60 frames a second.
constexpr std::uint64_t kTextKeepFrames = 120;
} // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// Destroys the textures through SDL, so the renderer they were made with must still exist here.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_) {
        SDL_DestroyTexture(e.texture);
    }
}

const TextCache::Entry* TextCache::get(const TextRun& run) {
    std::string key = run.text;
    // The zero character keeps text and size apart: "A1" at 2 and "A" at 12 would otherwise share
    // the key "A12".
    key += '\0';
    key += std::to_string(run.pixelSize);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(uiFont(run.pixelSize), run.text.c_str(), {255, 255, 255, 255});
        if (s == nullptr) {
            // A line of nothing but spaces has nothing to draw.
            return nullptr;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        const Entry e{t, s->w, s->h, frame_};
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
        // A text last drawn in frame 0 survives while the counter is at most 120 and goes when it
        // reaches 121.
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace dw

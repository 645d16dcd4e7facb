/*
 * Keeps ready-made copies of sprites, scaled and mirrored, as textures the cache owns. `get` makes
 * a copy on the first request for a sprite, size and flip, and marks it used in the current frame;
 * `endFrame`, called once per frame, advances the count and frees stale copies.
 */
#include "engine/render/ScaledSprites.h"

#include <SDL.h>

#include <algorithm>
#include <functional>

namespace dw {

namespace {
constexpr std::uint64_t kKeepFrames = 120;

bool allOpaque(const SDL_Surface* s) {
    const auto* px = static_cast<const Uint32*>(s->pixels);
    // The pitch is in bytes and may include padding, so the row step in pixels comes from it and
    // not from the width.
    const int stride = s->pitch / 4;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if ((px[y * stride + x] >> 24) != 0xff) {
                return false;
            }
        }
    }
    return true;
}

void mirror(SDL_Surface* s, bool flipX, bool flipY) {
    auto* px = static_cast<Uint32*>(s->pixels);
    const int stride = s->pitch / 4;
    if (flipX) {
        for (int y = 0; y < s->h; ++y) {
            std::reverse(px + y * stride, px + y * stride + s->w);
        }
    }
    if (flipY) {
        // Swapping stops at half the height, or the rows would be swapped back; the middle row of
        // an odd height stays put.
        for (int y = 0; y < s->h / 2; ++y) {
            std::swap_ranges(px + y * stride, px + y * stride + s->w, px + (s->h - 1 - y) * stride);
        }
    }
}
} // namespace

std::size_t ScaledSprites::Hash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.sprite);
    for (int v : {k.w, k.h, k.flips}) {
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    }
    return h;
}

ScaledSprites::~ScaledSprites() {
    // The renderer must still exist here, because SDL frees a renderer's textures along with it.
    for (auto& [key, e] : entries_) {
        SDL_DestroyTexture(e.picture.texture);
    }
}

ScaledSprites::Picture ScaledSprites::get(const Sprite* sprite, SDL_Surface* image,
                                          const SDL_Rect& src, int w, int h, bool flipX,
                                          bool flipY) {
    // The sprite counts by its address, and neither `image` nor `src` is in the key, so both must
    // stay the same for a given sprite.
    const Key key{sprite, w, h, (flipX ? 1 : 0) | (flipY ? 2 : 0)};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled == nullptr) {
            return {};
        }
        // Without blending the blit copies alpha as it is, instead of mixing the picture into the
        // blank surface.
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
        SDL_Rect from = src;
        SDL_Rect to{0, 0, w, h};
        const bool ok = SDL_BlitScaled(image, &from, scaled, &to) == 0;
        mirror(scaled, flipX, flipY);
        SDL_Texture* t = ok ? SDL_CreateTextureFromSurface(renderer_, scaled) : nullptr;
        const bool opaque = ok && allOpaque(scaled);
        SDL_FreeSurface(scaled);
        if (t == nullptr) {
            // Failures are not stored, so the next request tries again.
            return {};
        }
        it = entries_.emplace(key, Entry{{t, opaque}, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.picture;
}

void ScaledSprites::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A copy last used in frame 10 goes when the count reaches 131, after 120 frames without
        // use.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.picture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace dw

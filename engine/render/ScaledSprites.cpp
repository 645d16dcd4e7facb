#include "engine/render/ScaledSprites.h"

#include <SDL.h>

#include <algorithm>
#include <functional>

namespace dw {

namespace {
constexpr std::uint64_t kKeepFrames = 120;

bool allOpaque(const SDL_Surface* s) {
    const auto* px = static_cast<const Uint32*>(s->pixels);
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
        for (int y = 0; y < s->h / 2; ++y) {
            std::swap_ranges(px + y * stride, px + y * stride + s->w, px + (s->h - 1 - y) * stride);
        }
    }
}
// As the renderer's colour and alpha modulation computes it, channel by channel: c * m / 255.
void multiply(SDL_Surface* s, std::uint32_t tint) {
    const Uint32 r = tint >> 24;
    const Uint32 g = (tint >> 16) & 0xff;
    const Uint32 b = (tint >> 8) & 0xff;
    const Uint32 a = tint & 0xff;
    auto* px = static_cast<Uint32*>(s->pixels);
    const int stride = s->pitch / 4;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = px[y * stride + x];
            px[y * stride + x] = (((p >> 24) * a / 255) << 24) |
                                 ((((p >> 16) & 0xff) * r / 255) << 16) |
                                 ((((p >> 8) & 0xff) * g / 255) << 8) | ((p & 0xff) * b / 255);
        }
    }
}
} // namespace

std::size_t ScaledSprites::Hash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.sprite);
    for (int v : {k.w, k.h, k.flips}) {
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    }
    h = h * 1000003u ^ static_cast<std::size_t>(k.tint);
    return h;
}

ScaledSprites::~ScaledSprites() {
    for (auto& [key, e] : entries_) {
        SDL_DestroyTexture(e.picture.texture);
    }
}

ScaledSprites::Picture ScaledSprites::get(const Sprite* sprite, SDL_Surface* image,
                                          const SDL_Rect& src, int w, int h, bool flipX, bool flipY,
                                          std::uint32_t tint, bool& tinted) {
    tinted = false;
    const Key plain = plainKey(sprite, w, h, flipX, flipY);
    Entry* e = find(plain, image, src);
    if (e == nullptr || tint == kWhite) {
        return e != nullptr ? e->picture : Picture{};
    }
    // Held since the frame before: a tint that changes every frame (a fade) is left to the
    // renderer rather than made into a new picture each frame.
    const bool held = e->lastTint == tint && e->lastTintFrame + 1 >= frame_;
    e->lastTint = tint;
    e->lastTintFrame = frame_;
    if (!held) {
        return e->picture;
    }
    Key key = plain;
    key.tint = tint;
    const Entry* t = find(key, image, src);
    if (t == nullptr) {
        return e->picture;
    }
    tinted = true;
    return t->picture;
}

ScaledSprites::Entry* ScaledSprites::find(const Key& key, SDL_Surface* image, const SDL_Rect& src) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Surface* scaled =
            SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled == nullptr) {
            return nullptr;
        }
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
        SDL_Rect from = src;
        SDL_Rect to{0, 0, key.w, key.h};
        const bool ok = SDL_BlitScaled(image, &from, scaled, &to) == 0;
        mirror(scaled, (key.flips & 1) != 0, (key.flips & 2) != 0);
        if (key.tint != kWhite) {
            multiply(scaled, key.tint);
        }
        SDL_Texture* t = ok ? SDL_CreateTextureFromSurface(renderer_, scaled) : nullptr;
        const bool opaque = ok && allOpaque(scaled);
        SDL_FreeSurface(scaled);
        if (t == nullptr) {
            return nullptr;
        }
        it = entries_.emplace(key, Entry{{t, opaque}, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

bool ScaledSprites::has(const Sprite* sprite, int w, int h, bool flipX, bool flipY) const {
    return entries_.contains(plainKey(sprite, w, h, flipX, flipY));
}

void ScaledSprites::keep(const Sprite* sprite, SDL_Surface* image, const SDL_Rect& src, int w,
                         int h, bool flipX, bool flipY) {
    if (Entry* e = find(plainKey(sprite, w, h, flipX, flipY), image, src)) {
        e->kept = true;
    }
}

void ScaledSprites::releaseKept() {
    for (auto& [key, e] : entries_) {
        e.kept = false;
    }
}

void ScaledSprites::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.kept && frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.picture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace dw

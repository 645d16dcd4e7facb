/*
 * Makes and caches sprite copies scaled to the exact pixel size drawn. scalePixels does the pixel
 * work, split over threads for large copies. ScaledSprites keys each copy by sprite, size, flips
 * and tint; get and keep both go through find, which makes a copy on a miss and stamps it with the
 * current frame number. That stamp decides when endFrame drops a copy and when textureFor may take
 * over its texture, so endFrame has to run once per frame.
 */
#include "engine/render/ScaledSprites.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace dw {

namespace {
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::uint32_t kWhiteTint = 0xffffffffu;
// A picture this large (a backdrop) is scaled by several threads at once.
constexpr long kSplitPixels = 1L << 18;
constexpr unsigned kMaxThreads = 4;

// As the renderer's colour and alpha modulation computes it, channel by channel: c * m / 255.
Uint32 multiply(Uint32 p, std::uint32_t tint) {
    // The tint has red in its top byte and alpha in its lowest, while the pixel is ARGB, so alpha
    // is paired separately. Division rounds down: channel 200 with tint 128 gives 25600 / 255 =
    // 100.
    const Uint32 r = tint >> 24;
    const Uint32 g = (tint >> 16) & 0xff;
    const Uint32 b = (tint >> 8) & 0xff;
    const Uint32 a = tint & 0xff;
    return (((p >> 24) * a / 255) << 24) | ((((p >> 16) & 0xff) * r / 255) << 16) |
           ((((p >> 8) & 0xff) * g / 255) << 8) | ((p & 0xff) * b / 255);
}

// Rows [y0, y1) of the copy: each pixel the source pixel SDL's nearest-neighbour stretch takes
// (16.16 fixed point steps, starting half a step in), mirrored and tinted. Returns the AND of
// the pixels written, whose top byte says whether all of them are opaque.
Uint32 scaleRows(const ScaledPixels& job, int y0, int y1) {
    // Source 3 wide, target 2 wide: the step is 98304, so positions 49152 and 147456 pick source
    // columns 0 and 2. Both step and start round down, so the last position stays below srcW << 16
    // and never reads past the rectangle.
    const auto incx = static_cast<Uint32>((job.srcW << 16) / job.w);
    const auto incy = static_cast<Uint32>((job.srcH << 16) / job.h);
    Uint32 all = 0xffffffffu;
    for (int y = y0; y < y1; ++y) {
        const Uint32 posy = incy / 2 + static_cast<Uint32>(y) * incy;
        const auto* from =
            reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(job.image->pixels) +
                static_cast<std::ptrdiff_t>(job.srcY + static_cast<int>(posy >> 16)) *
                    job.image->pitch) +
            job.srcX;
        // Only the destination is mirrored, one row to one row, so bands worked on by different
        // threads still write separate rows.
        const int row = job.flipY ? job.h - 1 - y : y;
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(job.pixels) +
                                             static_cast<std::ptrdiff_t>(row) * job.pitch);
        Uint32 posx = incx / 2;
        for (int x = 0; x < job.w; ++x, posx += incx) {
            Uint32 p = from[posx >> 16];
            if (job.tint != kWhiteTint) {
                p = multiply(p, job.tint);
            }
            all &= p;
            to[job.flipX ? job.w - 1 - x : x] = p;
        }
    }
    return all;
}
} // namespace

bool scalePixels(const ScaledPixels& job, bool& opaque) {
    // scaleRows checks nothing itself: it divides by w and h, and reads 32-bit pixels at offsets
    // that these tests keep inside the image.
    if (job.w <= 0 || job.h <= 0 || job.srcW <= 0 || job.srcH <= 0 || job.srcX < 0 ||
        job.srcY < 0 || job.srcX + job.srcW > job.image->w || job.srcY + job.srcH > job.image->h ||
        job.image->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    unsigned parts = 1;
#ifndef __EMSCRIPTEN__
    // 512 x 512 is exactly the limit and is already split.
    if (static_cast<long>(job.w) * job.h >= kSplitPixels) {
        // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into
        // 1.
        parts = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    }
#endif
    std::vector<Uint32> all(parts, 0xffffffffu);
    std::vector<std::thread> helpers;
    // Band edges come from one formula, so bands meet without gaps or overlap: 1080 rows in 4
    // parts start at 0, 270, 540 and 810.
    const auto rowOf = [&](unsigned part) { return static_cast<int>(job.h * part / parts); };
    for (unsigned part = 1; part < parts; ++part) {
        // `part` is captured by value because the loop changes it while the thread runs. Each
        // thread writes its own slot of `all`, so no lock is needed before the joins.
        helpers.emplace_back(
            [&, part] { all[part] = scaleRows(job, rowOf(part), rowOf(part + 1)); });
    }
    all[0] = scaleRows(job, 0, rowOf(1));
    for (std::thread& t : helpers) {
        t.join();
    }
    Uint32 every = 0xffffffffu;
    for (const Uint32 a : all) {
        every &= a;
    }
    // One pixel with alpha 0x80 clears bits of the top byte, so it equals 0xff only when every
    // alpha was 0xff.
    opaque = (every >> 24) == 0xff;
    return true;
}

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
    // The plain copy is looked up even when a tinted one will be returned, as it carries the tint
    // history; this also keeps it from expiring.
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
    // This may insert or erase entries, yet `e` stays valid: map elements do not move, and its
    // fresh stamp keeps textureFor from taking it.
    const Entry* t = find(key, image, src);
    if (t == nullptr) {
        return e->picture;
    }
    tinted = true;
    return t->picture;
}

ScaledSprites::Entry* ScaledSprites::find(const Key& key, SDL_Surface* image, const SDL_Rect& src) {
    // A hit ignores `image` and `src`; the sprite pointer alone stands for the picture.
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // Scaled straight into the texture's own pixels, which the software renderer keeps in
        // memory: no picture in between, no second copy.
        SDL_Texture* t = textureFor(key.w, key.h);
        void* pixels = nullptr;
        int pitch = 0;
        if (t == nullptr || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
        const ScaledPixels job{image,
                               src.x,
                               src.y,
                               src.w,
                               src.h,
                               pixels,
                               pitch,
                               key.w,
                               key.h,
                               (key.flips & 1) != 0,
                               (key.flips & 2) != 0,
                               key.tint};
        bool opaque = false;
        const bool ok = scalePixels(job, opaque);
        SDL_UnlockTexture(t);
        if (!ok) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
        it = entries_.emplace(key, Entry{{t, opaque}, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

SDL_Texture* ScaledSprites::textureFor(int w, int h) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        // The stamp must be older than the scene's start, so copies used since then keep their
        // textures. The entry is erased without destroying the texture, which now belongs to the
        // caller.
        if (it->second.lastUsed < sceneStart_ && it->first.w == w && it->first.h == h) {
            SDL_Texture* t = it->second.picture.texture;
            entries_.erase(it);
            return t;
        }
    }
    return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w,
                             h);
}

bool ScaledSprites::has(const Sprite* sprite, int w, int h, bool flipX, bool flipY) const {
    // Does not refresh the stamp, so asking does not prolong a copy's life.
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
        // A copy last used in frame 10 goes when the counter reaches 131, as 121 exceeds 120. A
        // kept copy's stamp can be long past, so it may go at the first endFrame after its
        // release.
        if (!it->second.kept && frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.picture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace dw

// The software route's scaled copies are made by hand, straight into the texture: they must hold
// exactly the pixels SDL's own nearest-neighbour blit gives, mirrored and tinted as the copies
// were before, at sizes up and down, odd ones, and ones big enough to be split among threads.
#include "engine/render/ScaledSprites.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface argb(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

Uint32& at(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// The copy as SDL makes it: a scaled blit, then mirrored and multiplied channel by channel.
Surface expected(SDL_Surface* image, const SDL_Rect& src, int w, int h, bool flipX, bool flipY,
                 std::uint32_t tint) {
    Surface out = argb(w, h);
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    SDL_Rect from = src;
    SDL_Rect to{0, 0, w, h};
    EXPECT_EQ(SDL_BlitScaled(image, &from, out.get(), &to), 0);
    Surface turned = argb(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Uint32 p = at(out.get(), flipX ? w - 1 - x : x, flipY ? h - 1 - y : y);
            const Uint32 m[4] = {tint & 0xff, tint >> 24, (tint >> 16) & 0xff, (tint >> 8) & 0xff};
            const Uint32 c[4] = {p >> 24, (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            at(turned.get(), x, y) = ((c[0] * m[0] / 255) << 24) | ((c[1] * m[1] / 255) << 16) |
                                     ((c[2] * m[2] / 255) << 8) | (c[3] * m[3] / 255);
        }
    }
    return turned;
}

TEST(ScaledPixels, AreTheOnesSdlBlitsMirroredAndTinted) {
    Surface image = argb(97, 61);
    std::uint32_t seed = 12345;
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            at(image.get(), x, y) = seed;
        }
    }
    struct Case {
        SDL_Rect src;
        int w, h;
        bool flipX, flipY;
        std::uint32_t tint;
    };
    const std::vector<Case> cases = {
        {{0, 0, 16, 16}, 80, 80, false, false, 0xffffffffu},     // a tile at the game's scale
        {{3, 5, 17, 13}, 86, 65, true, false, 0xffffffffu},      // odd sizes, mirrored
        {{10, 2, 31, 40}, 31, 40, false, true, 0xffffffffu},     // its own size, upside down
        {{0, 0, 97, 61}, 40, 23, true, true, 0x80c0ff7fu},       // smaller, both ways, tinted
        {{1, 1, 95, 59}, 1936, 1088, false, false, 0xffffffffu}, // a backdrop: split up
        {{2, 0, 90, 61}, 1383, 779, true, false, 0xd0d0d0ffu},   // split, mirrored, dimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const Surface want = expected(image.get(), c.src, c.w, c.h, c.flipX, c.flipY, c.tint);
        Surface got = argb(c.w, c.h);
        bool opaque = true;
        ASSERT_TRUE(dw::scalePixels({image.get(), c.src.x, c.src.y, c.src.w, c.src.h, got->pixels,
                                     got->pitch, c.w, c.h, c.flipX, c.flipY, c.tint},
                                    opaque));
        EXPECT_FALSE(opaque);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y) {
            wrong += !std::equal(&at(got.get(), 0, y), &at(got.get(), 0, y) + c.w,
                                 &at(want.get(), 0, y));
        }
        EXPECT_EQ(wrong, 0) << "rows differ";
    }
}

TEST(ScaledPixels, TellOpaquePicturesAndRefuseRectanglesOutsideTheImage) {
    Surface image = argb(8, 8);
    SDL_FillRect(image.get(), nullptr, 0xff336699u);
    at(image.get(), 7, 7) = 0x80336699u;
    Surface out = argb(600, 600);
    bool opaque = false;
    ASSERT_TRUE(dw::scalePixels(
        {image.get(), 0, 0, 7, 7, out->pixels, out->pitch, 600, 600, false, false, 0xffffffffu},
        opaque));
    EXPECT_TRUE(opaque);
    ASSERT_TRUE(dw::scalePixels(
        {image.get(), 0, 0, 8, 8, out->pixels, out->pitch, 600, 600, false, false, 0xffffffffu},
        opaque));
    EXPECT_FALSE(opaque);
    EXPECT_FALSE(dw::scalePixels(
        {image.get(), 4, 4, 5, 4, out->pixels, out->pitch, 10, 10, false, false, 0xffffffffu},
        opaque));
    EXPECT_FALSE(dw::scalePixels(
        {image.get(), 0, 0, 4, 4, out->pixels, out->pitch, 0, 10, false, false, 0xffffffffu},
        opaque));
}

// A new scene's copy goes into the texture of an old scene's copy of its size, with its own
// pixels; what a frame of the new scene drew, or what has another size, is left alone.
TEST(ScaledSprites, ANewSceneWritesItsCopiesIntoTexturesOnlyOldScenesDrew) {
    Surface screen = argb(64, 64);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen.get());
    ASSERT_NE(renderer, nullptr);
    Surface image = argb(8, 8);
    SDL_FillRect(image.get(), nullptr, 0xff112233u);
    const SDL_Rect left{0, 0, 4, 8};
    const SDL_Rect right{4, 0, 4, 8};
    SDL_FillRect(image.get(), &right, 0xff445566u);
    const dw::Sprite oldSprite, otherSize, shown, newSprite;
    {
        dw::ScaledSprites scaled(renderer);
        bool tinted = false;
        const auto get = [&](const dw::Sprite& s, const SDL_Rect& src, int w) {
            return scaled.get(&s, image.get(), src, w, 16, false, false, 0xffffffffu, tinted)
                .texture;
        };
        SDL_Texture* old = get(oldSprite, right, 8);
        get(otherSize, right, 6);
        scaled.endFrame();
        scaled.sceneStarts();
        SDL_Texture* taken = get(shown, left, 8);
        EXPECT_EQ(taken, old);
        EXPECT_FALSE(scaled.has(&oldSprite, 8, 16, false, false));
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(taken, nullptr, &pixels, &pitch), 0);
        EXPECT_EQ(static_cast<Uint32*>(pixels)[0], 0xff112233u);
        SDL_UnlockTexture(taken);
        SDL_Texture* made = get(newSprite, right, 8);
        EXPECT_NE(made, taken);
        EXPECT_TRUE(scaled.has(&shown, 8, 16, false, false));
        EXPECT_TRUE(scaled.has(&otherSize, 6, 16, false, false));
        EXPECT_EQ(scaled.size(), 3u);
    }
    SDL_DestroyRenderer(renderer);
}

} // namespace

#include "RenderFixture.h"

#include "engine/platform/AssetFiles.h"
#include "engine/render/SdlRenderTarget.h"
#include "engine/render/TileLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

// A software renderer drawing into a 320 x 200 surface: no display needed. The camera shows
// 1000 units top to bottom, so one art pixel (5 units) is one screen pixel.
class SdlTarget : public RenderFixture {
protected:
    // The renderer draws into the surface and the target draws with the renderer, so they are made
    // in that order. The render system takes ownership of the target, and the raw pointer stays
    // behind for the tests that ask it for counts or a screenshot.
    SdlTarget() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        auto t = std::make_unique<dw::SdlRenderTarget>(renderer);
        target = t.get();
        render.setTarget(std::move(t));
        camera->background = {0.0f, 0.0f, 1.0f, 1.0f};
    }
    // Undoes the constructor in reverse: the target lets go of the renderer before that is
    // destroyed. A software renderer does not own its surface, which is therefore freed separately
    // and last.
    ~SdlTarget() override {
        render.setTarget(nullptr);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Reads one pixel of a surface with 32 bits per pixel. The pitch is in bytes, so dividing by 4
    // gives the row length in pixels: with a pitch of 1280, pixel (148, 80) is at index 80 * 320 +
    // 148 = 25748. There is no bounds check, so x and y must lie inside the surface.
    Uint32 pixel(const SDL_Surface* s, int x, int y) const {
        return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    }
    Uint32 at(int x, int y) const { return pixel(surface, x, y); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    dw::SdlRenderTarget* target = nullptr;
};

constexpr Uint32 kBlue = 0xff0000ff;
constexpr Uint32 kBlack = 0xff000000;

TEST_F(SdlTarget, DrawsTheAtlasPixelsOneToOne) {
    sprite("yuri", "yuri/idle_r_0");
    engine.step();
    const dw::Sprite& s = dw::SpriteLibrary::get("yuri/idle_r_0");
    const std::string png = dw::readAsset(dw::SpriteLibrary::assetRoot(), s.texturePath);
    // The stream reads straight from the string's memory, so png has to live until the load is
    // done. The final 1 makes SDL_image close the stream.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
    ASSERT_NE(loaded, nullptr);
    // The same format as the test surface, so that pixels can be compared as whole numbers.
    SDL_Surface* atlas = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int opaque = 0;
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            const Uint32 src = pixel(atlas, s.x + x, s.y + y);
            // Opaque pixels must arrive unchanged and fully clear ones must show the background.
            // Partly transparent ones are passed over, since blending mixes them with the blue.
            if ((src >> 24) == 0xff) {
                ++opaque;
                ASSERT_EQ(at(148 + x, 80 + y), src) << x << "," << y;
            } else if ((src >> 24) == 0) {
                ASSERT_EQ(at(148 + x, 80 + y), kBlue) << x << "," << y;
            }
        }
    }
    // Guards against a frame with hardly any opaque pixels, where the loop would have proved
    // little.
    EXPECT_GT(opaque, 200);
    SDL_FreeSurface(atlas);
    EXPECT_EQ(at(147, 100), kBlue);
    EXPECT_EQ(target->textureCount(), 1u);
}

// The atlas's left-facing frames are mirror images of the right-facing ones.
TEST_F(SdlTarget, FlippedRightFrameLooksLikeTheLeftFrame) {
    dw::SpriteRenderer& r = sprite("yuri", "yuri/idle_r_0");
    r.flipX = true;
    engine.step();
    std::vector<Uint32> flipped;
    for (int y = 80; y < 120; ++y) {
        for (int x = 148; x < 172; ++x) {
            flipped.push_back(at(x, y));
        }
    }
    r.flipX = false;
    r.sprite = dw::SpriteRef(&dw::SpriteLibrary::get("yuri/idle_l_0"));
    engine.step();
    // The second pass visits the pixels in the same order as the first, so a running index pairs
    // them up.
    std::size_t i = 0;
    int differ = 0;
    for (int y = 80; y < 120; ++y) {
        for (int x = 148; x < 172; ++x) {
            differ += at(x, y) != flipped[i++];
        }
    }
    EXPECT_EQ(differ, 0);
}

// At twice the size each art pixel becomes a 2 x 2 block, mirrored or not.
TEST_F(SdlTarget, ScalesNearestNeighbour) {
    // The size is half the visible height: 500 units over 200 rows make an art pixel of 5 units 2
    // screen pixels wide. The sprite now covers 48 x 80 pixels, from (136, 60) up to but not
    // including (184, 140).
    camera->orthographicSize = 250.0f;
    dw::SpriteRenderer& r = sprite("yuri", "yuri/idle_r_0");
    engine.step();
    std::vector<Uint32> plain;
    for (int y = 60; y < 140; ++y) {
        for (int x = 136; x < 184; ++x) {
            plain.push_back(at(x, y));
        }
    }
    // Steps from block to block and compares the other three pixels with the top left one.
    // Smoothing between art pixels would make some of them differ.
    int blocksDiffer = 0;
    for (int y = 0; y < 80; y += 2) {
        for (int x = 0; x < 48; x += 2) {
            const Uint32 p = plain[y * 48 + x];
            blocksDiffer += plain[y * 48 + x + 1] != p || plain[(y + 1) * 48 + x] != p ||
                            plain[(y + 1) * 48 + x + 1] != p;
        }
    }
    EXPECT_EQ(blocksDiffer, 0);
    EXPECT_EQ(at(135, 100), kBlue);

    r.flipX = true;
    engine.step();
    int mirrored = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Column x of the mirrored picture must equal column 47 - x of the plain one, so 0
            // pairs with 47.
            mirrored += at(136 + x, 60 + y) == plain[y * 48 + (47 - x)];
        }
    }
    EXPECT_EQ(mirrored, 48 * 80);
}

// Tiles at a scale that is no whole number still meet without a line of background between.
TEST_F(SdlTarget, ScaledTilesLeaveNoSeams) {
    // 684 units over 200 rows is about 0.29 pixels per unit, so the tile edges fall between whole
    // pixels.
    camera->orthographicSize = 342.0f;
    dw::Object& o = scene.createObject("ground");
    auto& layer = o.addComponent<dw::TileLayer>();
    layer.tileset = "cave";
    layer.columns = 9;
    layer.rows = 3;
    layer.origin = {-360.0f, 120.0f};
    layer.tiles.assign(27, 0);
    engine.step();
    // The layer reaches 360 units to either side of the centre, which is 105 whole pixels. Moving
    // 2 pixels inwards keeps its outer edges out of the count and leaves columns 57 to 262.
    const int x0 = 160 - int(360.0f * 200.0f / 684.0f) + 2;
    const int x1 = 160 + int(360.0f * 200.0f / 684.0f) - 2;
    int background = 0;
    for (int y = 70; y < 130; ++y) {
        for (int x = x0; x < x1; ++x) {
            background += at(x, y) == kBlue;
        }
    }
    EXPECT_EQ(background, 0);
}

// From a scene's second frame on its whole world is scaled ahead, a little each frame (the first
// frame makes only what it shows): a sprite far outside the view, or one turning round, draws
// without a copy made in that frame, and what was made ahead stays for as long as the scene does.
TEST_F(SdlTarget, WhatASceneWillDrawIsScaledBeforeItShows) {
    camera->orthographicSize = 250.0f;
    dw::SpriteRenderer& near = sprite("near", "yuri/idle_r_0");
    dw::SpriteRenderer& far = sprite("far", "yuri/idle_r_1", {5000.0f, 0.0f});
    engine.step();
    EXPECT_EQ(target->preparingCount(), 0u);
    engine.step();
    EXPECT_GT(target->preparingCount(), 0u);
    for (int i = 0; i < 10 && target->preparingCount() > 0; ++i) {
        engine.step();
    }
    ASSERT_EQ(target->preparingCount(), 0u);
    const std::size_t made = target->scaledCount();
    EXPECT_GT(made, 2u);
    for (int i = 0; i < 200; ++i) {
        engine.step();
    }
    EXPECT_EQ(target->scaledCount(), made);

    far.object().transform().setPosition({100.0f, 0.0f, 0.0f});
    near.flipX = true;
    engine.step();
    EXPECT_EQ(target->scaledCount(), made);

    // Once the scene is gone, what was kept for it goes when unused.
    engine.scenes().createEmpty("Next");
    for (int i = 0; i < 200; ++i) {
        engine.step();
    }
    EXPECT_EQ(target->scaledCount(), 0u);
}

// A scene that zooms at once (an area that widens the view) has its sprites scaled ahead at
// the other size too; a size nobody named is made when it first shows.
TEST_F(SdlTarget, ASizeTheSceneZoomsToIsScaledAhead) {
    camera->orthographicSize = 250.0f;
    sprite("near", "yuri/idle_r_0");
    sprite("far", "yuri/idle_r_1", {5000.0f, 0.0f});
    render.prepareAlsoAt(500.0f);
    for (int i = 0; i < 12; ++i) {
        engine.step();
    }
    ASSERT_EQ(target->preparingCount(), 0u);
    const std::size_t made = target->scaledCount();
    camera->orthographicSize = 500.0f;
    engine.step();
    EXPECT_EQ(target->scaledCount(), made);
    camera->orthographicSize = 750.0f;
    engine.step();
    EXPECT_GT(target->scaledCount(), made);
}

TEST_F(SdlTarget, ColourAndAlphaMultiplyThePicture) {
    camera->orthographicSize = 250.0f; // the scaled copies too
    dw::SpriteRenderer& r = sprite("yuri", "yuri/idle_r_0");
    r.color = {1.0f, 0.0f, 0.0f, 1.0f};
    dw::Object& veil = scene.createObject("veil");
    veil.transform().setPosition({1700.0f, 540.0f, 0.0f});
    auto& image = veil.addComponent<dw::Image>();
    image.size = {400.0f, 1080.0f};
    image.color = {1.0f, 1.0f, 1.0f, 0.5f};
    engine.step();
    int tinted = 0;
    for (int y = 60; y < 140; ++y) {
        for (int x = 136; x < 184; ++x) {
            const Uint32 p = at(x, y);
            if (p != kBlue) {
                ++tinted;
                // Red multiplies green by zero, and the blue background has no green either, so
                // even blended edge pixels must have none.
                EXPECT_EQ(p & 0x00ff00u, 0u) << x << "," << y; // no green left
            }
        }
    }
    EXPECT_GT(tinted, 500);
    // Half-transparent white over the blue background.
    const Uint32 veiled = at(300, 100);
    // Half of 255 plus half of the background's 0 is 127.5, and the tolerance of 2 allows for
    // rounding. Blue is full in both layers and stays at 255.
    EXPECT_NEAR(int((veiled >> 16) & 0xff), 128, 2);
    EXPECT_NEAR(int((veiled >> 8) & 0xff), 128, 2);
    EXPECT_EQ(veiled & 0xff, 0xffu);
}

// A tint held from frame to frame is baked into the scaled copy once; the picture must stay the
// one the renderer's own colour and alpha modulation drew in the first frame (its blending
// rounds a little differently: at most 2 in a channel).
TEST_F(SdlTarget, AHeldTintLooksAsTheFirstFrameDrewIt) {
    camera->orthographicSize = 250.0f;
    dw::SpriteRenderer& r = sprite("yuri", "yuri/idle_r_0");
    r.color = {1.0f, 0.5f, 0.25f, 0.75f};
    auto frame = [&](bool mirrored) {
        engine.step();
        std::vector<Uint32> out;
        for (int y = 60; y < 140; ++y) {
            for (int x = 136; x < 184; ++x) {
                out.push_back(at(mirrored ? 319 - x : x, y));
            }
        }
        return out;
    };
    auto worstChannel = [](const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        int worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int shift : {0, 8, 16, 24}) {
                worst = std::max(
                    worst, std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff)));
            }
        }
        return worst;
    };
    const std::vector<Uint32> first = frame(false);
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](Uint32 p) { return p != kBlue; }), 500);
    frame(false);
    EXPECT_LE(worstChannel(frame(false), first), 2);
    // Mirrored about the screen's middle, where the sprite's pivot is.
    r.flipX = true;
    frame(true);
    EXPECT_LE(worstChannel(frame(true), first), 2);
}

TEST_F(SdlTarget, LetterboxBarsStayBlack) {
    // A quarter of 320 is 80 and the width is 160, so the view covers columns 80 to 239. The
    // enlarged sprite must not show outside them.
    camera->viewport = {0.25f, 0.0f, 0.5f, 1.0f};
    sprite("wide", "cave_bg_far/cave_bg_far").object().transform().setLocalScale({4.0f, 4.0f});
    engine.step();
    EXPECT_EQ(at(0, 100), kBlack);
    EXPECT_EQ(at(79, 100), kBlack);
    EXPECT_NE(at(80, 100), kBlack);
    EXPECT_NE(at(239, 100), kBlack);
    EXPECT_EQ(at(240, 100), kBlack);
    EXPECT_EQ(at(319, 199), kBlack);
}

TEST_F(SdlTarget, TextIsDrawnInsideItsBoxInEveryScript) {
    // At this size 6 canvas units make one pixel, so the font size of 120 comes to 20 pixels.
    dw::setScreenSize(320, 180);
    for (const char* text : {"Hallo, Welt", "Привет", "გამარჯობა", "toki"}) {
        SCOPED_TRACE(text);
        dw::Object& o = scene.createObject("label");
        o.transform().setPosition({960.0f, 540.0f, 0.0f});
        auto& label = o.addComponent<dw::TextLabel>();
        label.text = text;
        label.size = {1920.0f, 200.0f};
        label.fontSize = 120.0f;
        label.color = {1.0f, 1.0f, 0.0f, 1.0f};
        label.align = dw::TextLabel::Align::Center;
        engine.step();
        int lit = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const Uint32 p = at(x, y);
                // The background has no red or green, so strong values of both can come only from
                // the text. Faint edge pixels fall below the limit and are not counted.
                const bool yellowish = ((p >> 16) & 0xff) > 0x80 && ((p >> 8) & 0xff) > 0x80;
                if (yellowish) {
                    ++lit;
                    // 200 canvas units high around the middle: pixel rows 83 to 117.
                    EXPECT_TRUE(y >= 83 && y < 118) << x << "," << y;
                }
            }
        }
        EXPECT_GT(lit, 40);
        // The label has to be gone before the next text is drawn, or its pixels would be counted
        // again.
        o.destroy();
        engine.step();
    }
    // The labels are destroyed by now, yet the target still holds at least one of their texts.
    EXPECT_GE(target->textCount(), 1u);
}

TEST_F(SdlTarget, ScreenshotIsThePictureAsDrawn) {
    sprite("yuri", "yuri/idle_r_0");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("dewfall_render_shot-" + std::to_string(::getpid()) + ".png");
    // A file left by an earlier run must not pass for the new screenshot.
    std::filesystem::remove(file);
    engine.step();
    target->savePng(file);
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 200);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{160, 100}, std::pair{150, 90}}) {
        EXPECT_EQ(pixel(shot, x, y), at(x, y)) << x << "," << y;
    }
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);

    EXPECT_THROW(target->savePng("/nonexistent-folder/shot.png"), std::runtime_error);
}

} // namespace

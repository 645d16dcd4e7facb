#include "engine/render/SdlRenderTarget.h"

#include "engine/platform/AssetFiles.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScaledSprites.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace dw {

namespace {

Uint8 byte(float channel) {
    // Clamps first, so the conversion cannot overflow; 0.5 gives 127.5 and rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdlColor(const Color& c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_Rect pixelRect(const Rect& r) {
    // Rounds the edges and derives the size from them, so rectangles that share an edge still
    // meet. x 10.4 with width 10.4 covers 10 to 21, and a neighbour starting at 20.8 begins at 21.
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0,
            static_cast<int>(std::lround(r.y + r.h)) - y0};
}

struct TextureEntry {
    SDL_Texture* texture = nullptr;
    /// The decoded picture, kept for the software renderer's scaled copies.
    SDL_Surface* image = nullptr;
    // The whole texture's size, by which a sprite's pixel rectangle is divided to get texture
    // coordinates.
    float width = 1.0f;
    float height = 1.0f;
};

/// How long a frame spends on the scaled copies a scene will draw, after its own drawing.
constexpr std::chrono::microseconds kPrepareBudget{1000};

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace

struct SdlRenderTarget::Impl {
    SDL_Renderer* renderer;
    bool software;
    std::unordered_map<std::string, TextureEntry> textures;
    TextCache texts;
    ScaledSprites scaled;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    /// Scaled copies a scene will draw, made a few a frame.
    struct Wanted {
        const Sprite* sprite;
        int w, h;
        bool flipX, flipY;
    };
    std::vector<Wanted> wanted;
    std::size_t nextWanted = 0;
    /// Per sprite, the one colour its picture is made of, or none.
    std::unordered_map<const Sprite*, std::optional<Uint32>> solids;

    explicit Impl(SDL_Renderer* r) : renderer(r), software(isSoftware(r)), texts(r), scaled(r) {}

    // Frees what the texture map holds; the scaled copies are freed by their own cache's
    // destructor.
    ~Impl() {
        for (auto& [path, entry] : textures) {
            SDL_DestroyTexture(entry.texture);
            SDL_FreeSurface(entry.image);
        }
    }

    // Finds or loads the texture for a path. Nothing is stored on failure, so a later call tries
    // again. The returned reference stays valid as more textures load, because an unordered_map
    // does not move its elements when it grows.
    const TextureEntry& texture(const std::string& path) {
        auto it = textures.find(path);
        if (it != textures.end()) {
            return it->second;
        }
        const std::string bytes = readAsset(SpriteLibrary::assetRoot(), path);
        // SDL reads from `bytes` without copying it, so the string must live until the image is
        // decoded. The 1 passed to `IMG_Load_RW` makes that call close the stream.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        SDL_Surface* image =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        // Freeing a null surface does nothing, so the failure path needs no test of its own.
        SDL_FreeSurface(loaded);
        SDL_Texture* t = image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
        if (t == nullptr) {
            SDL_FreeSurface(image);
            throw AssetError(path + ": cannot be read as an image: " + IMG_GetError());
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Only the software path makes scaled copies from the picture; otherwise the texture alone
        // is enough.
        if (!software) {
            SDL_FreeSurface(image);
            image = nullptr;
        }
        int w = 1;
        int h = 1;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return textures[path] = {t, image, static_cast<float>(w), static_cast<float>(h)};
    }

    void drawQuads(const DrawList& list, const DrawCommand& cmd) {
        const Quad* quads = list.quads().data() + cmd.first;
        const TextureEntry* tex =
            quads[0].sprite ? &texture(quads[0].sprite->texturePath) : nullptr;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        vertices.clear();
        indices.clear();
        SDL_Color mod{255, 255, 255, 255};
        if (tex != nullptr) {
            SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex->texture, 255);
        }
        for (std::size_t i = 0; i < cmd.count; ++i) {
            const Quad& q = quads[i];
            const SDL_Color c = sdlColor(q.color);
            const auto& k = q.corners;
            const bool upright =
                k[0].y == k[1].y && k[2].y == k[3].y && k[0].x == k[3].x && k[1].x == k[2].x;
            if (!upright) {
                addTurned(q, tex, c);
                continue;
            }
            // Upright quads, nearly all of them, go through the renderer's rectangle copy: the
            // software renderer blits those far faster than it fills triangles.
            if (flushTurned(tex)) {
                mod = {255, 255, 255, 255};
            }
            const SDL_FRect dst{std::min(k[0].x, k[1].x), std::min(k[0].y, k[3].y),
                                std::fabs(k[1].x - k[0].x), std::fabs(k[3].y - k[0].y)};
            if (tex == nullptr) {
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer, &dst);
                continue;
            }
            if (c.r != mod.r || c.g != mod.g || c.b != mod.b) {
                SDL_SetTextureColorMod(tex->texture, c.r, c.g, c.b);
            }
            if (c.a != mod.a) {
                SDL_SetTextureAlphaMod(tex->texture, c.a);
            }
            mod = c;
            const SDL_Rect src{q.sprite->x, q.sprite->y, q.sprite->w, q.sprite->h};
            const bool flipX = k[0].x > k[1].x;
            const bool flipY = k[0].y > k[3].y;
            if (software && tex->image != nullptr) {
                const SDL_Rect to = softwareRect(dst, list);
                if (to.w <= 0 || to.h <= 0) {
                    continue;
                }
                if (const std::optional<Uint32> one = solidColour(q.sprite, *tex->image, src)) {
                    fillSolid(*one, c, to);
                    continue;
                }
                const std::uint32_t tint = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) |
                                           (std::uint32_t{c.b} << 8) | c.a;
                bool tinted = false;
                const ScaledSprites::Picture ready =
                    scaled.get(q.sprite, tex->image, src, to.w, to.h, flipX, flipY, tint, tinted);
                if (ready.texture != nullptr) {
                    const SDL_Color m = tinted ? SDL_Color{255, 255, 255, 255} : c;
                    // Opaque tiles drawn at full alpha are copied, not blended.
                    SDL_SetTextureBlendMode(ready.texture, ready.opaque && m.a == 255
                                                               ? SDL_BLENDMODE_NONE
                                                               : SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(ready.texture, m.r, m.g, m.b);
                    SDL_SetTextureAlphaMod(ready.texture, m.a);
                    SDL_RenderCopy(renderer, ready.texture, nullptr, &to);
                    continue;
                }
            }
            const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(renderer, tex->texture, &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        flushTurned(tex);
    }

    /// Whole pixels for an upright quad on the software renderer. Edges are rounded, so
    /// neighbouring tiles meet without seams. A picture larger than the screen (a backdrop) keeps
    /// one size wherever it is: rounded edges would make it a pixel wider or taller at some
    /// positions, and each new size is a new scaled copy of a million pixels made inside the
    /// frame. It is rounded up, so backdrops side by side still meet.
    static SDL_Rect softwareRect(const SDL_FRect& dst, const DrawList& list) {
        const int x0 = static_cast<int>(std::lround(dst.x));
        const int y0 = static_cast<int>(std::lround(dst.y));
        const long screen = static_cast<long>(list.width()) * list.height();
        if (dst.w * dst.h > static_cast<float>(screen)) {
            // Less than a thousandth of a pixel over is the float's own error, not a pixel more.
            constexpr float kSlack = 1e-3f;
            return {x0, y0, static_cast<int>(std::ceil(dst.w - kSlack)),
                    static_cast<int>(std::ceil(dst.h - kSlack))};
        }
        return {x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0,
                static_cast<int>(std::lround(dst.y + dst.h)) - y0};
    }

    /// The one colour `sprite`'s picture is made of (ARGB), if it is one colour: looked at once.
    std::optional<Uint32> solidColour(const Sprite* sprite, const SDL_Surface& image,
                                      const SDL_Rect& src) {
        const auto known = solids.find(sprite);
        if (known != solids.end()) {
            return known->second;
        }
        std::optional<Uint32> one;
        if (image.format->format == SDL_PIXELFORMAT_ARGB8888 && src.w > 0 && src.h > 0 &&
            src.x >= 0 && src.y >= 0 && src.x + src.w <= image.w && src.y + src.h <= image.h) {
            const auto* px = static_cast<const Uint32*>(image.pixels);
            const int stride = image.pitch / 4;
            one = px[src.y * stride + src.x];
            for (int y = src.y; y < src.y + src.h && one; ++y) {
                for (int x = src.x; x < src.x + src.w; ++x) {
                    if (px[y * stride + x] != *one) {
                        one.reset();
                        break;
                    }
                }
            }
        }
        return solids[sprite] = one;
    }

    /// A picture of one colour, tinted by `tint`, as a filled rectangle: the software renderer
    /// blends a fill several times faster than a colour-modulated picture (a fade's black
    /// across the screen took 8 ms a frame as a picture).
    void fillSolid(Uint32 argb, SDL_Color tint, const SDL_Rect& to) {
        const auto channel = [](Uint32 v, Uint8 m) { return static_cast<Uint8>(v * m / 255); };
        const Uint8 a = channel(argb >> 24, tint.a);
        if (a == 0) {
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, channel((argb >> 16) & 0xff, tint.r),
                               channel((argb >> 8) & 0xff, tint.g), channel(argb & 0xff, tint.b),
                               a);
        SDL_RenderFillRect(renderer, &to);
    }

    /// Queues a turned quad as two triangles, drawn with the others of its run in one call.
    void addTurned(const Quad& q, const TextureEntry* tex, SDL_Color c) {
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
        if (tex != nullptr) {
            // A sprite at x 32, 32 wide, in a texture 128 wide spans 0.25 to 0.5. Quads without a
            // texture keep zeros.
            u0 = static_cast<float>(q.sprite->x) / tex->width;
            v0 = static_cast<float>(q.sprite->y) / tex->height;
            u1 = static_cast<float>(q.sprite->x + q.sprite->w) / tex->width;
            v1 = static_cast<float>(q.sprite->y + q.sprite->h) / tex->height;
        }
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        // Indices count from the start of the queue, so the second quad uses 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(vertices.size());
        // Mirrored quads are sent wound like plain ones.
        const Vec2 e1 = q.corners[1] - q.corners[0];
        const Vec2 e3 = q.corners[3] - q.corners[0];
        // The cross product of the top and left edges is positive for a plain quad with y down,
        // and one mirrored axis makes it negative.
        const bool mirrored = e1.x * e3.y - e1.y * e3.x < 0.0f;
        for (int k : {0, 1, 2, 3}) {
            // k ^ 1 swaps 0 with 1 and 2 with 3, which reverses the winding. Each corner keeps its
            // own texture coordinate, so the picture stays mirrored.
            const int from = mirrored ? k ^ 1 : k;
            vertices.push_back({{q.corners[from].x, q.corners[from].y}, c, uv[from]});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(base + k);
        }
    }

    /// Draws the turned quads queued so far; true when there were any.
    bool flushTurned(const TextureEntry* tex) {
        if (vertices.empty()) {
            return false;
        }
        if (tex != nullptr) {
            // Vertex colours tint turned quads; the texture's own modulation stays neutral.
            SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex->texture, 255);
        }
        SDL_RenderGeometry(renderer, tex ? tex->texture : nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // Emptied so that the next flush does not draw these again; the vectors keep their memory
        // for later batches.
        vertices.clear();
        indices.clear();
        return true;
    }

    void prepare(const std::vector<DrawList>& lists) {
        scaled.releaseKept();
        wanted.clear();
        nextWanted = 0;
        if (!software) {
            return;
        }
        std::set<std::tuple<const Sprite*, int, int, int>> seen;
        for (const DrawList& list : lists) {
            want(list, seen);
        }
    }

    /// Queues the copies `list` draws that are not in `seen` yet.
    void want(const DrawList& list, std::set<std::tuple<const Sprite*, int, int, int>>& seen) {
        // A picture bigger than the screen is a backdrop stretched over the level: made when
        // drawn, as it costs as much as a frame.
        const long screen = static_cast<long>(list.width()) * list.height();
        std::tuple<const Sprite*, float, float, bool> last{nullptr, 0.0f, 0.0f, false};
        for (const Quad& q : list.quads()) {
            const auto& k = q.corners;
            if (q.sprite == nullptr ||
                !(k[0].y == k[1].y && k[2].y == k[3].y && k[0].x == k[3].x && k[1].x == k[2].x)) {
                continue;
            }
            const float w = std::fabs(k[1].x - k[0].x);
            const float h = std::fabs(k[3].y - k[0].y);
            const bool flipY = k[0].y > k[3].y;
            // Most quads repeat one already seen (a level's tiles): skipped before the sizes.
            const std::tuple<const Sprite*, float, float, bool> quad{q.sprite, w, h, flipY};
            if (quad == last) {
                continue;
            }
            last = quad;
            // Rounded edges make a sprite one pixel wider or taller at some positions; a character
            // turning round draws its mirror image.
            for (const int pw : {static_cast<int>(std::floor(w)), static_cast<int>(std::ceil(w))}) {
                for (const int ph :
                     {static_cast<int>(std::floor(h)), static_cast<int>(std::ceil(h))}) {
                    for (const bool flipX : {false, true}) {
                        if (pw > 0 && ph > 0 && static_cast<long>(pw) * ph <= screen &&
                            seen.emplace(q.sprite, pw, ph, (flipX ? 1 : 0) | (flipY ? 2 : 0))
                                .second) {
                            wanted.push_back({q.sprite, pw, ph, flipX, flipY});
                        }
                    }
                }
            }
        }
    }

    /// Makes queued copies until the budget is spent.
    void makeWanted() {
        const auto until = std::chrono::steady_clock::now() + kPrepareBudget;
        while (nextWanted < wanted.size() && std::chrono::steady_clock::now() < until) {
            const Wanted& w = wanted[nextWanted++];
            const Sprite& s = *w.sprite;
            const TextureEntry* tex = nullptr;
            try {
                tex = &texture(s.texturePath);
            } catch (const AssetError&) {
                // Drawing the sprite reports the broken picture; getting ready only skips it.
                continue;
            }
            if (tex->image != nullptr) {
                const SDL_Rect src{s.x, s.y, s.w, s.h};
                scaled.keep(w.sprite, tex->image, src, w.w, w.h, w.flipX, w.flipY);
            }
        }
    }

    void drawText(const DrawList& list, const DrawCommand& cmd) {
        const TextRun& run = list.texts()[cmd.first];
        const TextCache::Entry* entry = texts.get(run);
        // Without a texture for the run, nothing is drawn.
        if (entry == nullptr) {
            return;
        }
        const SDL_Color c = sdlColor(run.color);
        SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(entry->texture, c.a);
        // The corner snaps to whole pixels and the size is the texture's own, not the box's, so
        // the text is drawn without scaling.
        const SDL_FRect dst{std::round(run.box.x), std::round(run.box.y),
                            static_cast<float>(entry->width), static_cast<float>(entry->height)};
        SDL_RenderCopyF(renderer, entry->texture, nullptr, &dst);
    }
};

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer)
    : impl_(std::make_unique<Impl>(renderer)) {}

// Defined here because destroying the unique_ptr needs the complete `Impl`.
SdlRenderTarget::~SdlRenderTarget() = default;

void SdlRenderTarget::outputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) {
        // When SDL cannot tell the size, 1 x 1 keeps later divisions by it away from zero.
        width = 1;
        height = 1;
    }
}

void SdlRenderTarget::draw(const DrawList& list) {
    SDL_Renderer* r = impl_->renderer;
    SDL_RenderSetClipRect(r, nullptr);
    for (const DrawCommand& cmd : list.commands()) {
        switch (cmd.kind) {
        case DrawCommand::Kind::Clear: {
            const SDL_Color c = sdlColor(cmd.color);
            const SDL_Rect rect = pixelRect(cmd.rect);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(r, &rect);
            break;
        }
        case DrawCommand::Kind::Clip: {
            const SDL_Rect rect = pixelRect(cmd.rect);
            SDL_RenderSetClipRect(r, rect.w > 0 && rect.h > 0 ? &rect : nullptr);
            break;
        }
        case DrawCommand::Kind::Quads:
            impl_->drawQuads(list, cmd);
            break;
        case DrawCommand::Kind::Text:
            impl_->drawText(list, cmd);
            break;
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    impl_->makeWanted();
    impl_->texts.endFrame();
    impl_->scaled.endFrame();
}

void SdlRenderTarget::prepare(const std::vector<DrawList>& lists) {
    impl_->prepare(lists);
}

void SdlRenderTarget::sceneStarts() {
    impl_->scaled.sceneStarts();
}

// Must run after `draw` and before `present`, since SDL does not keep the back buffer's contents
// once it is shown.
void SdlRenderTarget::savePng(const std::filesystem::path& file) {
    int w = 0;
    int h = 0;
    outputSize(w, h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        throw std::runtime_error(file.string() + ": no memory for the screenshot");
    }
    const bool read = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           shot->pixels, shot->pitch) == 0;
    const bool saved = read && IMG_SavePNG(shot, file.string().c_str()) == 0;
    // The message is copied before the surface is freed, as later SDL calls may replace it.
    const std::string why = SDL_GetError();
    SDL_FreeSurface(shot);
    if (!saved) {
        throw std::runtime_error(file.string() + ": cannot write the screenshot: " + why);
    }
}

void SdlRenderTarget::present() {
    SDL_RenderPresent(impl_->renderer);
}

void SdlRenderTarget::releaseResources() {
    SDL_Renderer* r = impl_->renderer;
    // The new `Impl` is built before the old one is destroyed, on the same renderer. Textures then
    // load again when next drawn.
    impl_ = std::make_unique<Impl>(r);
}

std::size_t SdlRenderTarget::textureCount() const {
    // Counts image files, not sprites: an atlas counts once however many sprites it holds.
    return impl_->textures.size();
}

std::size_t SdlRenderTarget::textCount() const {
    return impl_->texts.size();
}

std::size_t SdlRenderTarget::scaledCount() const {
    return impl_->scaled.size();
}

std::size_t SdlRenderTarget::preparingCount() const {
    return impl_->wanted.size() - impl_->nextWanted;
}

} // namespace dw

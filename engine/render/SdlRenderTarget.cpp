#include "engine/render/SdlRenderTarget.h"

#include "engine/platform/AssetFiles.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace dw {

namespace {

Uint8 byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdlColor(const Color& c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_Rect pixelRect(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0,
            static_cast<int>(std::lround(r.y + r.h)) - y0};
}

struct TextureEntry {
    SDL_Texture* texture = nullptr;
    float width = 1.0f;
    float height = 1.0f;
};

} // namespace

struct SdlRenderTarget::Impl {
    SDL_Renderer* renderer;
    std::unordered_map<std::string, TextureEntry> textures;
    TextCache texts;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    explicit Impl(SDL_Renderer* r) : renderer(r), texts(r) {}

    ~Impl() {
        for (auto& [path, entry] : textures) {
            SDL_DestroyTexture(entry.texture);
        }
    }

    const TextureEntry& texture(const std::string& path) {
        auto it = textures.find(path);
        if (it != textures.end()) {
            return it->second;
        }
        const std::string bytes = readAsset(SpriteLibrary::assetRoot(), path);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Texture* t = rw ? IMG_LoadTexture_RW(renderer, rw, 1) : nullptr;
        if (t == nullptr) {
            throw AssetError(path + ": cannot be read as an image: " + IMG_GetError());
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        int w = 1;
        int h = 1;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return textures[path] = {t, static_cast<float>(w), static_cast<float>(h)};
    }

    void drawQuads(const DrawList& list, const DrawCommand& cmd) {
        const Quad* quads = list.quads().data() + cmd.first;
        const TextureEntry* tex =
            quads[0].sprite ? &texture(quads[0].sprite->texturePath) : nullptr;
        vertices.clear();
        indices.clear();
        for (std::size_t i = 0; i < cmd.count; ++i) {
            const Quad& q = quads[i];
            float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
            if (tex != nullptr) {
                u0 = static_cast<float>(q.sprite->x) / tex->width;
                v0 = static_cast<float>(q.sprite->y) / tex->height;
                u1 = static_cast<float>(q.sprite->x + q.sprite->w) / tex->width;
                v1 = static_cast<float>(q.sprite->y + q.sprite->h) / tex->height;
            }
            const SDL_Color c = sdlColor(q.color);
            const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            const int base = static_cast<int>(vertices.size());
            // Mirrored quads are sent wound like plain ones: the software renderer then draws
            // them as exact flipped copies.
            const Vec2 e1 = q.corners[1] - q.corners[0];
            const Vec2 e3 = q.corners[3] - q.corners[0];
            const bool mirrored = e1.x * e3.y - e1.y * e3.x < 0.0f;
            for (int k : {0, 1, 2, 3}) {
                const int from = mirrored ? k ^ 1 : k;
                vertices.push_back({{q.corners[from].x, q.corners[from].y}, c, uv[from]});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) {
                indices.push_back(base + k);
            }
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, tex ? tex->texture : nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    void drawText(const DrawList& list, const DrawCommand& cmd) {
        const TextRun& run = list.texts()[cmd.first];
        const TextCache::Entry* entry = texts.get(run);
        if (entry == nullptr) {
            return;
        }
        const SDL_Color c = sdlColor(run.color);
        SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(entry->texture, c.a);
        const SDL_FRect dst{std::round(run.box.x), std::round(run.box.y),
                            static_cast<float>(entry->width), static_cast<float>(entry->height)};
        SDL_RenderCopyF(renderer, entry->texture, nullptr, &dst);
    }
};

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer)
    : impl_(std::make_unique<Impl>(renderer)) {}

SdlRenderTarget::~SdlRenderTarget() = default;

void SdlRenderTarget::outputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) {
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
    impl_->texts.endFrame();
}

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
    impl_ = std::make_unique<Impl>(r);
}

std::size_t SdlRenderTarget::textureCount() const {
    return impl_->textures.size();
}

std::size_t SdlRenderTarget::textCount() const {
    return impl_->texts.size();
}

} // namespace dw

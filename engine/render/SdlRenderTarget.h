#pragma once

#include "engine/render/RenderTarget.h"

#include <memory>

struct SDL_Renderer;

namespace dw {

/// Draws draw lists with an SDL renderer: textures read from the sprites' PNGs through SDL_RWops
/// on first use and kept, quads of one texture sent as one geometry call, texts rasterised with
/// SDL_ttf (DejaVu Sans) and kept while they are drawn. Pixel art stays sharp: nearest-neighbour
/// scaling.
class SdlRenderTarget : public RenderTarget {
public:
    /// Draws through `renderer`, which the caller keeps alive (and destroys) after this target.
    explicit SdlRenderTarget(SDL_Renderer* renderer);
    ~SdlRenderTarget() override;

    void outputSize(int& width, int& height) const override;
    void draw(const DrawList& list) override;
    /// On the software renderer, queues the scaled copies of every upright sprite of `lists`
    /// (both ways mirrored, at both pixel sizes its position can round to), made a little in
    /// each frame after its drawing and kept until the next call.
    void prepare(const std::vector<DrawList>& lists) override;
    void sceneStarts() override;
    void savePng(const std::filesystem::path& file) override;
    void present() override;

    /// Frees every texture and text now; they are made again when next drawn. A subclass that
    /// owns the renderer calls it before letting the renderer go.
    void releaseResources();

    /// Textures and texts held now (tests, benchmarks).
    std::size_t textureCount() const;
    std::size_t textCount() const;
    /// Scaled copies held now, and those queued by `prepare` not yet made (tests, benchmarks).
    std::size_t scaledCount() const;
    std::size_t preparingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace dw

#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace dw {

struct Sprite;

/// One scaled copy to make: the rectangle (`srcX`, `srcY`, `srcW`, `srcH`) of `image` (ARGB8888) at
/// `w` x `h` into `pixels` (ARGB8888, `pitch` bytes a row), taking the source pixels SDL's
/// nearest-neighbour stretch takes, mirrored and multiplied by `tint` (r, g, b, a from the top byte
/// down).
struct ScaledPixels {
    const SDL_Surface* image;
    int srcX, srcY, srcW, srcH;
    void* pixels;
    int pitch;
    int w, h;
    bool flipX, flipY;
    std::uint32_t tint;
};
/// Makes the copy, a large one on several threads at once; `opaque` says whether every pixel
/// of it is. False, with nothing written, when the rectangle is not inside `image` or the sizes are
/// not positive.
bool scalePixels(const ScaledPixels& job, bool& opaque);

/// For SDL's software renderer, which blends a scaled picture pixel by pixel but blits one of
/// the right size fast: each sprite scaled (nearest-neighbour) and mirrored to the pixel size it
/// is drawn at, made once and kept while it is drawn, dropped after two seconds unused.
class ScaledSprites {
public:
    explicit ScaledSprites(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledSprites();
    ScaledSprites(const ScaledSprites&) = delete;
    ScaledSprites& operator=(const ScaledSprites&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;
        /// Every pixel is opaque: drawn at full alpha it needs no blending.
        bool opaque = false;
    };
    /// `sprite`'s picture, the rectangle `src` of `image`, at `w` x `h` pixels; no texture when
    /// it cannot be made. Multiplied by `tint` (r, g, b, a packed from the top byte down) once
    /// the sprite has been drawn with that tint in the frame before: the renderer's per-pixel
    /// colour modulation is slow, and a tint that holds (a backdrop dimmed behind a menu) is better
    /// applied once. `tinted` says whether the picture carries it; when not, the caller tints.
    Picture get(const Sprite* sprite, SDL_Surface* image, const SDL_Rect& src, int w, int h,
                bool flipX, bool flipY, std::uint32_t tint, bool& tinted);
    /// Whether the plain picture of `sprite` at `w` x `h` with these flips is there.
    bool has(const Sprite* sprite, int w, int h, bool flipX, bool flipY) const;
    /// Makes the plain picture if it is not there, and keeps it, used or not, until
    /// `releaseKept`: the pictures a scene will draw are made before they are first drawn.
    void keep(const Sprite* sprite, SDL_Surface* image, const SDL_Rect& src, int w, int h,
              bool flipX, bool flipY);
    /// What was kept goes again once it is unused for a while (the scene it was kept for left).
    void releaseKept();
    /// A new scene starts: a copy it needs may be written into the texture of one of the same
    /// size that no frame has drawn since. A new texture is cleared before it is written, which
    /// for a backdrop costs more than the copy itself.
    void sceneStarts() { sceneStart_ = frame_; }
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        const Sprite* sprite;
        int w, h, flips;
        std::uint32_t tint;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Picture picture;
        std::uint64_t lastUsed;
        /// The tint it was last drawn with, and in which frame.
        std::uint32_t lastTint = kWhite;
        std::uint64_t lastTintFrame = 0;
        bool kept = false;
    };
    static constexpr std::uint32_t kWhite = 0xffffffffu;

    static Key plainKey(const Sprite* sprite, int w, int h, bool flipX, bool flipY) {
        return {sprite, w, h, (flipX ? 1 : 0) | (flipY ? 2 : 0), kWhite};
    }
    Entry* find(const Key& key, SDL_Surface* image, const SDL_Rect& src);
    /// A texture of `w` x `h` from a copy not drawn since the scene started, taken from it; or
    /// a new one.
    SDL_Texture* textureFor(int w, int h);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, Hash> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t sceneStart_ = 0;
};

} // namespace dw

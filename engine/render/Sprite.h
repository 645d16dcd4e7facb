#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

#include <filesystem>
#include <string>

namespace dw {

/// A picture cut from an atlas (Sprites/<atlas>.atlas.json + its PNG).
struct Sprite {
    std::string name;               ///< "atlas/sprite"
    std::string texturePath;        ///< PNG, relative to the asset root
    int x = 0, y = 0, w = 0, h = 0; ///< rectangle in the PNG, pixels, origin top-left
    Vec2 pivot{0.5f, 0.5f};         ///< fractions of the rectangle from its bottom-left corner
    float pixelsPerUnit = 1.0f;     ///< PNG pixels per world unit

    /// Size in world units.
    Vec2 worldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
};

/// A reference to a sprite by name, as scene data writes it ("yuri/idle_r_0"); empty for none.
class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(const Sprite* s) : sprite_(s) {}
    const Sprite* get() const { return sprite_; }
    const Sprite* operator->() const { return sprite_; }
    explicit operator bool() const { return sprite_ != nullptr; }
    bool operator==(const SpriteRef&) const = default;

private:
    const Sprite* sprite_ = nullptr;
};

/// Loads atlases on first use and keeps their sprites for the life of the program.
class SpriteLibrary {
public:
    /// The sprite "atlas/name"; throws DataError when the atlas or the sprite is missing.
    static const Sprite& get(const std::string& name);
    /// Where atlases are read from (the engine's asset root).
    static void setAssetRoot(const std::string& root);
    static std::filesystem::path assetRoot();
};

template <> struct Codec<SpriteRef> {
    static void read(const Json& v, SpriteRef& out, const FieldContext& ctx);
};

} // namespace dw

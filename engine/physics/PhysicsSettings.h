#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace dw {

/// Number of physics layers; an object's layer is 0 to kLayerCount - 1.
inline constexpr int kLayerCount = 32;
/// The layer that queries skip unless a mask names it.
inline constexpr int kIgnoreRaycastLayer = 2;

/// Project-wide physics data: gravity, the names of the 32 layers, which layers collide and
/// the defaults of the two query options. Read from Assets/Settings/Physics.json (see
/// docs/physics.md).
struct PhysicsSettings {
    PhysicsSettings();

    /// World units per second squared.
    Vec2 gravity{0.0f, -981.0f};
    /// Name of each layer; "" for an unnamed one.
    std::array<std::string, kLayerCount> layerNames;
    /// Bit m of collisionMasks[n] is set when layers n and m collide (kept symmetric).
    std::array<std::uint32_t, kLayerCount> collisionMasks;
    /// Casts see trigger colliders.
    bool queriesHitTriggers = true;
    /// Casts report the colliders they start in, at distance 0.
    bool queriesStartInColliders = true;

    /// The number of the layer called `name`, or -1.
    int layerIndex(std::string_view name) const;
    bool collides(int a, int b) const { return (collisionMasks[a] >> b) & 1u; }
    void setCollides(int a, int b, bool collide);

    /// Reads settings from JSON; errors name `file` and the key.
    static PhysicsSettings fromJson(const Json& doc, const std::string& file);
    /// Reads `file` (relative to the asset root).
    static PhysicsSettings load(const std::filesystem::path& assetRoot,
                                const std::string& file = kFile);

    /// Where the project keeps them, relative to the asset root.
    static constexpr const char* kFile = "Settings/Physics.json";
};

} // namespace dw

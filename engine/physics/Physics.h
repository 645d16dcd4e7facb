#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/reflect/Codec.h"

#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace dw {

class Collider2D;
class Component;
class Object;

namespace detail {
class World;
} // namespace detail

/// Every layer but "Ignore Raycast": what queries look at when no mask is given.
inline constexpr LayerMask kDefaultQueryMask{~(1u << kIgnoreRaycastLayer)};
inline constexpr LayerMask kAllLayers{~0u};
/// Casts given an infinite distance stop here, world units.
inline constexpr float kMaxQueryDistance = 1.0e6f;

/// What a cast hit first.
struct RaycastHit {
    Collider2D* collider = nullptr;
    Object* object = nullptr;
    /// Where the cast touched the collider, world units.
    Vec2 point;
    /// Unit normal of the collider's surface at `point`, pointing back towards the cast.
    Vec2 normal;
    /// How far the ray or shape travelled before the hit, world units.
    float distance = 0.0f;
};

/// The 2D physics world on Box2D: steps once a frame (1/60 s), keeps bodies and transforms in
/// step, reports triggers and collisions to components after the step, and answers casts and
/// overlap queries. World units throughout; 100 world units are one Box2D metre.
class Physics final : public System {
public:
    explicit Physics(PhysicsSettings settings = {});
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    FramePhase phase() const override { return FramePhase::Physics; }
    /// Pushes moved transforms to their bodies, steps 1/60 s, writes bodies back, reports.
    void step(Engine& engine) override;

    const PhysicsSettings& settings() const { return settings_; }
    /// World units per second squared.
    Vec2 gravity() const { return settings_.gravity; }
    void setGravity(Vec2 gravity);
    /// The number of the layer called `name`, or -1.
    int layerIndex(std::string_view name) const { return settings_.layerIndex(name); }

    /// Casts and overlap queries see trigger colliders.
    bool queriesHitTriggers = true;
    /// Casts report colliders that their ray or shape starts in, at distance 0.
    bool queriesStartInColliders = true;

    /// First collider along a ray from `origin` in `direction` (need not be unit length).
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction,
                                      float distance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kDefaultQueryMask) const;
    /// First collider that a box (`size`, rotated `angle` degrees) meets moving from `center`.
    std::optional<RaycastHit> boxcast(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                      float distance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kDefaultQueryMask) const;
    /// First collider that a circle meets moving from `center`.
    std::optional<RaycastHit> circlecast(Vec2 center, float radius, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity(),
                                         LayerMask mask = kDefaultQueryMask) const;
    /// Colliders that overlap the box, in the order they were created.
    std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angle,
                                        LayerMask mask = kDefaultQueryMask) const;
    /// Colliders that contain the point, in the order they were created.
    std::vector<Collider2D*> overlapPoint(Vec2 point, LayerMask mask = kDefaultQueryMask) const;

    /// The world of the engine `component` runs in; throws when no physics is plugged in.
    static detail::World& worldFor(const Component& component);

private:
    PhysicsSettings settings_;
    std::unique_ptr<detail::World> world_;
    LayerNameLookup previousLookup_;
};

/// The physics of the current engine.
Physics& physics();

} // namespace dw

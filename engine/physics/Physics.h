#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/reflect/Codec.h"

#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace dw {

class Collider2D;
class Object;

namespace detail {
class World;
} // namespace detail

/// Every layer but "Ignore Raycast": what casts look at when no mask is given.
inline constexpr LayerMask kDefaultRaycastLayers{~(1u << kIgnoreRaycastLayer)};
inline constexpr LayerMask kAllLayers{~0u};
/// Casts given an infinite distance stop here, world units.
inline constexpr float kMaxCastDistance = 1.0e6f;
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

/// What a cast hit first.
struct RaycastHit {
    Collider2D* collider = nullptr;
    Object* object = nullptr;
    /// Where the cast touched the collider, world units; the start for a collider the cast
    /// starts in.
    Vec2 point;
    /// Unit normal of the collider's surface at `point`, pointing back towards the cast;
    /// against the direction for a collider the cast starts in.
    Vec2 normal;
    /// How far the ray or shape travelled before the hit, world units.
    float distance = 0.0f;
};

/// The 2D physics of an engine on Box2D: steps once a frame (1/60 s) after animation, keeps
/// bodies and transforms in step, reports triggers and collisions to components after the step,
/// and answers casts. World units throughout; 100 world units are one Box2D metre.
///
/// The static calls work on the current engine's physics, which installs itself on first use
/// with the project's settings (Settings/Physics.json under the asset root, or the defaults when
/// the engine has no asset root or the file does not exist). A test that wants other settings
/// adds `Physics` to its engine before any body or collider wakes.
class Physics final : public System {
public:
    explicit Physics(PhysicsSettings settings = {});
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    FramePhase phase() const override { return FramePhase::Physics; }
    /// Pushes moved transforms to their bodies, steps 1/60 s, writes bodies back, reports.
    void step(Engine& engine) override;
    detail::World& world() { return *world_; }

    /// The current engine's physics, installed if need be.
    static Physics& get();

    static const PhysicsSettings& settings();
    /// World units per second squared.
    static Vec2 gravity();
    static void setGravity(Vec2 gravity);
    /// The number of the layer called `name`, or -1.
    static int layerIndex(std::string_view name);
    /// The mask of the named layers; throws std::invalid_argument for a name no layer has.
    static LayerMask layerMask(std::initializer_list<std::string_view> names);

    /// Casts see trigger colliders (on by default).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    /// Casts report the colliders they start in, at distance 0 (on by default). Off, a cast
    /// passes out of them: a ray from inside the heroine finds the ground below her. A shape
    /// that only touches a collider (overlapping it by less than one world unit, as a body
    /// resting on it does) does not start in it.
    static bool queriesStartInColliders();
    static void setQueriesStartInColliders(bool report);

    /// First collider along a ray from `origin` in `direction` (any length but 0), up to
    /// `distance` world units.
    static std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction,
                                             float distance = kUnlimited,
                                             LayerMask mask = kDefaultRaycastLayers);
    /// First collider that a box (`size`, turned `angle` degrees) meets moving from `center`.
    static std::optional<RaycastHit> boxCast(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                             float distance = kUnlimited,
                                             LayerMask mask = kDefaultRaycastLayers);
    /// First collider that a circle meets moving from `center`.
    static std::optional<RaycastHit> circleCast(Vec2 center, float radius, Vec2 direction,
                                                float distance = kUnlimited,
                                                LayerMask mask = kDefaultRaycastLayers);

private:
    /// The physics `get` found last and its engine: casts ask for it many times a frame.
    static inline Physics* last_ = nullptr;
    const Engine* engine_ = nullptr;

    PhysicsSettings settings_;
    std::unique_ptr<detail::World> world_;
    bool hitTriggers_;
    bool startInColliders_;
};

} // namespace dw

/*
 * Routes the static physics calls to one instance per engine and advances its world. Those calls
 * reach the instance through `get`, so even a plain getter may load settings and install the
 * system. The two query options are copied from the settings at construction; setting them later
 * leaves `settings()` unchanged.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/World.h"
#include "engine/platform/AssetFiles.h"

#include <stdexcept>
#include <string>

namespace dw {

Physics::Physics(PhysicsSettings settings)
    : settings_(std::move(settings)), world_(std::make_unique<detail::World>(settings_)),
      hitTriggers_(settings_.queriesHitTriggers),
      startInColliders_(settings_.queriesStartInColliders) {}

Physics::~Physics() {
    // `last_` outlives this object, so `get` would otherwise read a dangling pointer.
    if (last_ == this) {
        last_ = nullptr;
    }
}

void Physics::step(Engine& engine) {
    // Slower game speeds take shorter steps, so the world slows with everything else.
    world_->step(Time::kFixedStep * static_cast<float>(engine.time().speedPercent()) / 100.0f);
}

Physics& Physics::get() {
    Engine& e = engine();
    // Comparing engines makes the cache miss when another engine becomes current.
    if (last_ != nullptr && last_->engine_ == &e) {
        return *last_;
    }
    Physics* p = e.findSystem<Physics>();
    if (p == nullptr) {
        const std::filesystem::path& root = e.config().assetRoot;
        PhysicsSettings settings;
        if (!root.empty() && assetExists(root, PhysicsSettings::kFile)) {
            settings = PhysicsSettings::load(root);
        }
        p = &e.addSystem(std::make_unique<Physics>(std::move(settings)));
    }
    // Set here rather than in the constructor, so a `Physics` added by hand is also tied to its
    // engine when first found.
    p->engine_ = &e;
    last_ = p;
    return *p;
}

const PhysicsSettings& Physics::settings() {
    return get().settings_;
}

Vec2 Physics::gravity() {
    return get().settings_.gravity;
}

void Physics::setGravity(Vec2 gravity) {
    Physics& p = get();
    // Kept in both places: `gravity()` reads the settings, the simulation its world.
    p.settings_.gravity = gravity;
    p.world_->setGravity(gravity);
}

int Physics::layerIndex(std::string_view name) {
    return get().settings_.layerIndex(name);
}

LayerMask Physics::layerMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = layerIndex(name);
        // Must precede the shift, which is undefined for -1; layer 3 gives bit value 8.
        if (layer < 0) {
            throw std::invalid_argument("no physics layer named '" + std::string(name) + "'");
        }
        mask.bits |= 1u << layer;
    }
    return mask;
}

bool Physics::queriesHitTriggers() {
    return get().hitTriggers_;
}

void Physics::setQueriesHitTriggers(bool hit) {
    get().hitTriggers_ = hit;
}

bool Physics::queriesStartInColliders() {
    return get().startInColliders_;
}

void Physics::setQueriesStartInColliders(bool report) {
    get().startInColliders_ = report;
}

} // namespace dw

#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/World.h"

#include <stdexcept>

namespace dw {

Physics::Physics(PhysicsSettings settings)
    : settings_(std::move(settings)), world_(std::make_unique<detail::World>(settings_)) {
    previousLookup_ =
        setLayerNameLookup([this](std::string_view name) { return settings_.layerIndex(name); });
}

Physics::~Physics() {
    setLayerNameLookup(std::move(previousLookup_));
}

void Physics::step(Engine& /*engine*/) {
    world_->step(Time::kFixedStep);
}

void Physics::setGravity(Vec2 gravity) {
    settings_.gravity = gravity;
    world_->setGravity(gravity);
}

detail::World& Physics::worldFor(const Component& component) {
    Physics* p = Engine::current().findSystem<Physics>();
    if (p == nullptr) {
        throw std::logic_error("object '" + component.object().name() +
                               "': physics components need the Physics system "
                               "(engine.addSystem(std::make_unique<dw::Physics>(...)))");
    }
    return *p->world_;
}

Physics& physics() {
    return engine().system<Physics>();
}

} // namespace dw

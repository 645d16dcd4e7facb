/*
 * Stateless helpers for moving along waypoints, driving optional animator parameters, finding the
 * component that saves, and rejecting bad waypoint lists. The movement and animator helpers do
 * nothing when their target is missing, while requireWaypoints throws, so bad scene data is
 * reported by the checks and not during play.
 */
#include "EnemyRoute.h"

#include "ManageData.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <stdexcept>

namespace Route {

void step(dw::Transform& mover, const dw::Object& from, const dw::ObjectRef& waypoint,
          float speed) {
    const dw::Object* w = waypoint.get();
    if (w == nullptr) {
        return;
    }
    // Scaling by the frame time makes speed a rate per second: speed 50 over a 0.02 second frame
    // allows a step of 1 unit.
    const float maxDelta = speed * static_cast<float>(dw::engine().time().deltaTime());
    mover.setPosition(dw::moveTowards(at(from), at(*w), maxDelta));
}

void reparent(const std::vector<dw::ObjectRef>& waypoints, dw::Object* parent) {
    for (const dw::ObjectRef& r : waypoints) {
        if (dw::Object* w = r.get()) {
            if (parent != nullptr) {
                w->transform().setParent(&parent->transform());
            } else {
                w->transform().detach();
            }
        }
    }
}

namespace {
dw::Animator* animatorWith(dw::Object& o, std::string_view name) {
    auto* anim = o.getComponent<dw::Animator>();
    // A negative index means the controller lacks the parameter; callers then get nullptr and set
    // nothing.
    if (anim == nullptr || anim->controller == nullptr ||
        anim->controller->findParameter(dw::Animator::stringToHash(name)) < 0) {
        return nullptr;
    }
    return anim;
}
} // namespace

ManageData* saverFor(const dw::Object& o) {
    if (ManageData* m = o.getComponentInParent<ManageData>()) {
        return m;
    }
    ManageData* found = nullptr;
    o.scene().forEach([&found](dw::Object& other) {
        // The walk over the scene does not stop at a hit, so this test keeps the first one from
        // being replaced.
        if (found == nullptr) {
            found = other.getComponent<ManageData>();
        }
    });
    return found;
}

void showBool(dw::Object& o, std::string_view name, bool value) {
    if (dw::Animator* anim = animatorWith(o, name)) {
        anim->setBool(name, value);
    }
}

void showTrigger(dw::Object& o, std::string_view name) {
    if (dw::Animator* anim = animatorWith(o, name)) {
        anim->setTrigger(name);
    }
}

void requireWaypoints(const std::vector<dw::ObjectRef>& waypoints, std::size_t least,
                      const char* field) {
    // An empty list with least 1 reports "waypoints needs at least 1 waypoint, got 0" when the
    // field is waypoints.
    if (waypoints.size() < least) {
        throw std::invalid_argument(std::string(field) + " needs at least " +
                                    std::to_string(least) + " waypoint" + (least == 1 ? "" : "s") +
                                    ", got " + std::to_string(waypoints.size()));
    }
    // Entries beyond the required minimum must be set as well.
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (!waypoints[i].exists()) {
            throw std::invalid_argument(std::string(field) + "[" + std::to_string(i) +
                                        "] names no object");
        }
    }
}

} // namespace Route

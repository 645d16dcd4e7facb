#include "EnemyRoute.h"

#include "engine/core/Engine.h"

#include <stdexcept>

namespace Route {

void step(dw::Transform& mover, const dw::Object& from, const dw::ObjectRef& waypoint,
          float speed) {
    const dw::Object* w = waypoint.get();
    if (w == nullptr) {
        return;
    }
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

void requireWaypoints(const std::vector<dw::ObjectRef>& waypoints, std::size_t least,
                      const char* field) {
    if (waypoints.size() < least) {
        throw std::invalid_argument(std::string(field) + " needs at least " +
                                    std::to_string(least) + " waypoint" +
                                    (least == 1 ? "" : "s") + ", got " +
                                    std::to_string(waypoints.size()));
    }
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (!waypoints[i].exists()) {
            throw std::invalid_argument(std::string(field) + "[" + std::to_string(i) +
                                        "] names no object");
        }
    }
}

} // namespace Route

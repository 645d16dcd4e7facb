#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

/// The small pieces every route follower of the enemies shares: where a waypoint is, the arrival
/// test and the move-towards step, and the checks of their scene data.
namespace Route {

/// The planar position of a scene object.
inline dw::Vec2 at(const dw::Object& o) {
    return o.transform().position().xy();
}

/// Closer than the arrival radius to the waypoint.
inline bool reached(const dw::Object& mover, const dw::ObjectRef& waypoint) {
    const dw::Object* w = waypoint.get();
    return w != nullptr && dw::hasArrived(at(mover), at(*w));
}

/// One move-towards step of `mover` (z becomes 0), computed from `from`'s position.
void step(dw::Transform& mover, const dw::Object& from, const dw::ObjectRef& waypoint,
          float speed);

/// Re-parents every waypoint to `parent` (nullptr: a root), keeping its world position.
void reparent(const std::vector<dw::ObjectRef>& waypoints, dw::Object* parent);

/// Throws std::invalid_argument unless `field` holds at least `least` waypoints, all set.
void requireWaypoints(const std::vector<dw::ObjectRef>& waypoints, std::size_t least,
                      const char* field);

/// Throws std::invalid_argument naming `field` when the reference is not set.
template <class Ref> void require(const Ref& ref, const char* field) {
    if (!ref.exists()) {
        throw std::invalid_argument(std::string(field) + " must be set");
    }
}

} // namespace Route

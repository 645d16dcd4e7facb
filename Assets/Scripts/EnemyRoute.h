#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// The small pieces every route follower of the enemies shares: where a waypoint is, the arrival
/// test and the move-towards step, and the checks of their scene data.
class ManageData;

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
void step(dw::Transform& mover, const dw::Object& from, const dw::ObjectRef& waypoint, float speed);

/// Re-parents every waypoint to `parent` (nullptr: a root), keeping its world position.
void reparent(const std::vector<dw::ObjectRef>& waypoints, dw::Object* parent);

/// The ManageData that saves what happens to `o`: on it or its nearest ancestor, else the first
/// in its scene (a level's interface carries one); nullptr when the scene has none.
ManageData* saverFor(const dw::Object& o);

/// Sets the bool `name` on the object's animator when its controller has it: the look of a
/// falling spider is the animation's business, and not every spider has one.
void showBool(dw::Object& o, std::string_view name, bool value);
/// Fires the trigger `name` on the object's animator when its controller has it.
void showTrigger(dw::Object& o, std::string_view name);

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

#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <vector>

/// A moving platform: loops along its waypoints forever while enabled. Disabled (by `Sleep`), it
/// stands where it is and keeps its next waypoint. A route of one point rests on that point.
class WaypointFollower : public dw::Component {
public:
    std::vector<dw::ObjectRef> waypoints;
    /// World units per second.
    float speed = 50.0f;

    void Update() override;

    int currentWaypointIndex() const { return _currentWaypointIndex; }

    static void reflect(dw::TypeBuilder<WaypointFollower>& t);

private:
    void checkData() const;

    int _currentWaypointIndex = 0;
};

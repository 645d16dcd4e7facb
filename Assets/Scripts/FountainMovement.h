#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <vector>

/// A fountain's jet: shoots between its waypoints and rests at each, 2 seconds before it moves on
/// to any waypoint but the first (at 7000 units a second), 3 seconds before it falls back to
/// waypoint 0 (at 5000). At the start it goes to waypoint 0 at once, at the scene's speed.
class FountainMovement : public dw::Component {
public:
    std::vector<dw::ObjectRef> waypoints;
    /// World units per second; rewritten by the component as it rests and moves.
    float speed = 5000.0f;

    static constexpr float kRest = 2.0f;
    static constexpr float kRestBeforeFirst = 3.0f;
    static constexpr float kRiseSpeed = 7000.0f;
    static constexpr float kFallSpeed = 5000.0f;

    void Update() override;

    int currentWaypointIndex() const { return _currentWaypointIndex; }

    static void reflect(dw::TypeBuilder<FountainMovement>& t);

private:
    void checkData() const;

    int _currentWaypointIndex = 0;
    /// Seconds since the last arrival.
    float _counter = 0.0f;
};

/*
 * Moves the object towards its current waypoint every frame and turns to the next one on arrival.
 */
#include "WaypointFollower.h"

#include "Waypoints.h"

#include "engine/core/Engine.h"

void WaypointFollower::checkData() const {
    checkWaypoints(waypoints, 1);
}

void WaypointFollower::Update() {
    const dw::Object* target = waypoints[_currentWaypointIndex].get();
    if (target == nullptr) {
        return;
    }
    const dw::Vec2 here = transform().position().xy();
    if (dw::hasArrived(here, target->transform().position().xy())) {
        // With three waypoints the index runs 0, 1, 2, 0. checkData asks for at least one, which
        // keeps the divisor above zero.
        _currentWaypointIndex = (_currentWaypointIndex + 1) % static_cast<int>(waypoints.size());
        target = waypoints[_currentWaypointIndex].get();
        if (target == nullptr) {
            return;
        }
    }
    // The step is scaled by the frame time: at speed 50, a frame of 0.02 s allows 1 unit.
    transform().setPosition(
        dw::moveTowards(here, target->transform().position().xy(),
                        speed * static_cast<float>(dw::engine().time().deltaTime())));
}

void WaypointFollower::reflect(dw::TypeBuilder<WaypointFollower>& t) {
    t.field("waypoints", &WaypointFollower::waypoints)
        .field("speed", &WaypointFollower::speed)
        .check(&WaypointFollower::checkData);
}

/*
 * Moves the jet round its waypoints, using speed itself as the rest switch: an arrival sets it to
 * 0, and the timer sets it again once the rest is over.
 */
#include "FountainMovement.h"

#include "Waypoints.h"

#include "engine/core/Engine.h"

// Update indexes the list and takes a remainder by its size without testing for empty, so one
// waypoint is the minimum.
void FountainMovement::checkData() const {
    checkWaypoints(waypoints, 1);
}

void FountainMovement::Update() {
    const float dt = static_cast<float>(dw::engine().time().deltaTime());
    const int count = static_cast<int>(waypoints.size());
    const dw::Vec2 here = transform().position().xy();
    if (const dw::Object* w = waypoints[_currentWaypointIndex].get();
        w != nullptr && dw::hasArrived(here, w->transform().position().xy())) {
        _counter = 0.0f;
        speed = 0.0f;
        // With two waypoints the index goes 0, 1, 0.
        _currentWaypointIndex = (_currentWaypointIndex + 1) % count;
    }
    if (const dw::Object* w = waypoints[_currentWaypointIndex].get()) {
        transform().setPosition(dw::moveTowards(here, w->transform().position().xy(), speed * dt));
    }
    // The new speed moves the jet from the next frame on.
    _counter += dt;
    if (_currentWaypointIndex != 0 && _counter > kRest) {
        speed = kRiseSpeed;
    }
    // This also covers the first approach: after 3 seconds without an arrival, the scene's speed
    // gives way to kFallSpeed.
    if (_currentWaypointIndex == 0 && _counter > kRestBeforeFirst) {
        speed = kFallSpeed;
    }
}

void FountainMovement::reflect(dw::TypeBuilder<FountainMovement>& t) {
    t.field("waypoints", &FountainMovement::waypoints)
        .field("speed", &FountainMovement::speed)
        .check(&FountainMovement::checkData);
}

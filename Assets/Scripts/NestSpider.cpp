/*
 * Moves an object along a list of waypoints and puts it back at `resetPos` after the last one.
 * `Update` advances the index and takes one step per frame; `SendBack` ends a lap early by
 * resetting the same position and index.
 */
#include "NestSpider.h"

#include "EnemyRoute.h"
#include "SpiderFall.h"

void NestSpider::reflect(dw::TypeBuilder<NestSpider>& t) {
    t.field("waypoints", &NestSpider::waypoints)
        .field("speed", &NestSpider::speed)
        .field("_transform", &NestSpider::_transform)
        .field("resetPos", &NestSpider::resetPos)
        .field("_spiderFall", &NestSpider::_spiderFall)
        .check(&NestSpider::checkData)
        .op("SendBack", &NestSpider::SendBack);
}

void NestSpider::checkData() const {
    Route::requireWaypoints(waypoints, 1, "waypoints");
    Route::require(_transform, "_transform");
    Route::require(_spiderFall, "_spiderFall");
}

void NestSpider::Update() {
    dw::Object* moved = _transform.get();
    if (moved == nullptr || waypoints.empty()) {
        return;
    }
    // Arrival is measured on this component's object while `_transform` is what moves, so the
    // moved object must be this one or carry it.
    if (Route::reached(object(), waypoints[static_cast<std::size_t>(_currentWaypointIndex)])) {
        ++_currentWaypointIndex;
        // With 3 waypoints, reaching index 2 makes it 3, so the index returns to 0 before it is
        // used below.
        if (_currentWaypointIndex >= static_cast<std::int32_t>(waypoints.size())) {
            moved->transform().setPosition({resetPos.x, resetPos.y, 0.0f});
            _currentWaypointIndex = 0;
        }
    }
    Route::step(moved->transform(), object(),
                waypoints[static_cast<std::size_t>(_currentWaypointIndex)], speed);
}

// Switches the fall off before moving the spider.
void NestSpider::SendBack() {
    if (_spiderFall) {
        _spiderFall->setEnabled(false);
    }
    if (dw::Object* moved = _transform.get()) {
        moved->transform().setPosition({resetPos.x, resetPos.y, 0.0f});
    }
    _currentWaypointIndex = 0;
}

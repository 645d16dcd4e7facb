#include "BossSidekick.h"

#include "Data/Score.h"
#include "EnemyMovement.h"
#include "EnemyRoute.h"
#include "SpiderFall.h"

using DefaultNamespace::Score;

namespace {
// World units per second of a sidekick that has given up: a scurry home.
constexpr float kHomeSpeed = 500.0f;
} // namespace

void BossSidekick::reflect(dw::TypeBuilder<BossSidekick>& t) {
    t.field("waypoints", &BossSidekick::waypoints)
        .field("speed", &BossSidekick::speed)
        .field("_transform", &BossSidekick::_transform)
        .field("coolTransform", &BossSidekick::coolTransform)
        .field("_spiderFall", &BossSidekick::_spiderFall)
        .field("enemyMovement", &BossSidekick::enemyMovement)
        .field("queue", &BossSidekick::queue)
        .field("Wait", &BossSidekick::Wait)
        .check(&BossSidekick::checkData)
        .op("SendBack", &BossSidekick::SendBack);
}

void BossSidekick::checkData() const {
    Route::requireWaypoints(waypoints, 1, "waypoints");
    Route::require(_transform, "_transform");
    Route::require(coolTransform, "coolTransform");
    Route::require(_spiderFall, "_spiderFall");
    Route::require(enemyMovement, "enemyMovement");
}

void BossSidekick::Update() {
    if (_givenUp) {
        if (dw::Object* moved = _transform.get()) {
            GoHome(*moved);
        }
        return;
    }
    if (queue == Score::Queue || queue == 1) {
        Wait = false;
    }
    if (Score::Queue == 10 && queue == 10) {
        Score::Queue = 0;
    }
    const auto count = static_cast<std::int32_t>(waypoints.size());
    if (count > 0 &&
        Route::reached(object(), waypoints[static_cast<std::size_t>(_currentWaypointIndex)])) {
        const std::int32_t k = _currentWaypointIndex;
        ++_currentWaypointIndex;
        if (_currentWaypointIndex < count) {
            // The legs into waypoints 2 and 4 are the dashes.
            speed = (k == 1 || k == 3) ? 800.0f : 200.0f;
        } else {
            if (enemyMovement) {
                enemyMovement->setEnabled(true);
            }
            setEnabled(false);
            _currentWaypointIndex = 0;
            speed = 200.0f;
        }
    }
    if (Wait || count == 0) {
        return;
    }
    if (dw::Object* moved = _transform.get()) {
        Route::step(moved->transform(), object(),
                    waypoints[static_cast<std::size_t>(_currentWaypointIndex)], speed);
    }
}

void BossSidekick::SendBack() {
    if (_spiderFall) {
        _spiderFall->setEnabled(false);
    }
    dw::Object* moved = _transform.get();
    const dw::Object* start = coolTransform.get();
    if (moved != nullptr && start != nullptr) {
        moved->transform().setPosition(start->transform().position());
    }
    _currentWaypointIndex = 0;
    _homeLeg = -1;
}

void BossSidekick::GiveUp() {
    // Home the way it came, so it never cuts through the ledge it waits on: from its patrol
    // back along the whole route, from partway along it from the last point passed. One that
    // waits at home, or is falling (its fall puts it back home), goes nowhere.
    const auto count = static_cast<std::int32_t>(waypoints.size());
    if (_spiderFall && _spiderFall->enabled()) {
        _homeLeg = -1;
    } else if (!enabled()) {
        _homeLeg = count - 1;
    } else {
        _homeLeg = Wait ? -1 : _currentWaypointIndex - 1;
    }
    _givenUp = true;
    setEnabled(true);
}

void BossSidekick::GoHome(dw::Object& moved) {
    if (enemyMovement) {
        enemyMovement->setEnabled(false);
    }
    // A fall under way ends first; its end tags it harmful again, so it is untagged each frame.
    moved.setTag("Untagged");
    if (_spiderFall && _spiderFall->enabled()) {
        return;
    }
    while (_homeLeg >= 0 &&
           Route::reached(object(), waypoints[static_cast<std::size_t>(_homeLeg)])) {
        --_homeLeg;
    }
    Route::step(moved.transform(), object(),
                _homeLeg >= 0 ? waypoints[static_cast<std::size_t>(_homeLeg)] : coolTransform,
                kHomeSpeed);
}

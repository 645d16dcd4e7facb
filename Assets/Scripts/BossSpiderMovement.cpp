/*
 * Drives one attack run of the boss as a small state machine shared between the frame step and
 * animation events. Update picks a spot, moves there and calls Threaten; the events then call
 * Attack and Walk, which end the strike. Both ways out, Walk and Flee, put the state back to walk,
 * switch the patrol on and switch this component off. A later run begins when the component is
 * enabled again, and OnEnable takes a fresh health count for it.
 */
#include "BossSpiderMovement.h"

#include "Rumble.h"

#include "EnemyMovement.h"
#include "EnemyRoute.h"
#include "FallingRock.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dw {
template <> struct Codec<EmmaMovement::State> {
    static void read(const Json& v, EmmaMovement::State& out, const FieldContext& ctx) {
        std::string name;
        Codec<std::string>::read(v, name, ctx);
        if (name == "walk") {
            out = EmmaMovement::State::walk;
        } else if (name == "threaten") {
            out = EmmaMovement::State::threaten;
        } else if (name == "attack") {
            out = EmmaMovement::State::attack;
        } else {
            // Names are matched exactly, case included; any other text is reported as a data error
            // and leaves the state as it was.
            ctx.fail("expected \"walk\", \"threaten\" or \"attack\", got \"" + name + "\"");
        }
    }
};
} // namespace dw

void EmmaMovement::reflect(dw::TypeBuilder<EmmaMovement>& t) {
    t.field("waypoints", &EmmaMovement::waypoints)
        .field("hissOfFury", &EmmaMovement::hissOfFury)
        .field("rocks", &EmmaMovement::rocks)
        .field("currentState", &EmmaMovement::currentState)
        .field("speed", &EmmaMovement::speed)
        .field("healthParts", &EmmaMovement::healthParts)
        .field("hitsPerVisit", &EmmaMovement::hitsPerVisit)
        .check(&EmmaMovement::checkData)
        .op("Threaten", &EmmaMovement::Threaten)
        .op("Attack", &EmmaMovement::Attack)
        .op("Walk", &EmmaMovement::Walk);
}

void EmmaMovement::checkData() const {
    Route::requireWaypoints(waypoints, 4, "waypoints");
    // Walk picks the rock by the spot's number, so the rocks are checked against the number of
    // spots.
    Route::requireWaypoints(rocks, waypoints.size(), "rocks");
    for (std::size_t i = 0; i < rocks.size(); ++i) {
        if (rocks[i]->getComponent<FallingRock>() == nullptr) {
            throw std::invalid_argument("rocks[" + std::to_string(i) + "] ('" + rocks[i]->name() +
                                        "') has no FallingRock");
        }
    }
}

void EmmaMovement::Start() {
    // Each of these may be absent: every use tests the reference first and skips just that effect.
    _anim = getComponent<dw::Animator>();
    _enemyMovement = getComponent<EnemyMovement>();
    _impulseSource = getComponent<dw::ImpulseSource>();
}

void EmmaMovement::Update() {
    const auto spots = static_cast<std::int32_t>(waypoints.size());
    if (spots < 4) {
        return;
    }
    if (!_indexIsSet) {
        // Both indices start at 0 and are made equal again on arrival, so the draw repeats until
        // it differs from the last spot. The first run therefore never goes to spot 0. A run that
        // flees on the way keeps its index set and heads for the same spot next time.
        if (_currentWaypointIndex == _previousWaypointIndex) {
            do {
                _currentWaypointIndex = dw::engine().random().range(0, 3);
            } while (_currentWaypointIndex == _previousWaypointIndex);
        }
        _indexIsSet = true;
    }
    const dw::ObjectRef& spot = waypoints[static_cast<std::size_t>(_currentWaypointIndex)];
    if (Route::reached(object(), spot)) {
        // Clearing the flag here makes the next Update draw a new spot while the boss is still
        // threatening at this one, so from then on only _previousWaypointIndex tells where it
        // stands.
        _indexIsSet = false;
        _previousWaypointIndex = _currentWaypointIndex;
        Threaten();
    }
    // Tested before the state, so hits count on the way down as well as during the threat. With
    // hitsPerVisit 2 and 6 parts at the start, it flees once 4 are left.
    if (hitsPerVisit > 0 && _healthAtStart - healthLeft() >= hitsPerVisit) {
        Flee();
        return;
    }
    if (currentState != State::walk) {
        return;
    }
    const dw::Object* s = spot.get();
    if (s == nullptr) {
        return;
    }
    // Along the web until it hangs over the spot, then straight down onto it.
    const dw::Vec2 here = Route::at(object());
    const dw::Vec2 there = Route::at(*s);
    // From (0, 300) to a spot at (200, 50) it first heads for (200, 300); once x is within the
    // arrival radius it heads for (200, 50). Taking the larger y keeps it from sinking before it
    // is over the spot.
    const dw::Vec2 next = std::abs(here.x - there.x) >= dw::kArrivalRadius
                              ? dw::Vec2{there.x, std::max(here.y, there.y)}
                              : there;
    const float maxDelta = speed * static_cast<float>(dw::engine().time().deltaTime());
    transform().setPosition(dw::moveTowards(here, next, maxDelta));
}

const dw::Object* EmmaMovement::target() const {
    if (waypoints.size() < 4) {
        return nullptr;
    }
    // At a spot the next one is already chosen; it is still this one it strikes.
    if (currentState != State::walk) {
        return waypoints[static_cast<std::size_t>(_previousWaypointIndex)].get();
    }
    return _indexIsSet ? waypoints[static_cast<std::size_t>(_currentWaypointIndex)].get() : nullptr;
}

std::int32_t EmmaMovement::healthLeft() const {
    std::int32_t n = 0;
    for (const dw::ObjectRef& part : healthParts) {
        // A part that no longer exists counts as a hit taken.
        n += part.exists() ? 1 : 0;
    }
    return n;
}

void EmmaMovement::OnEnable() {
    // Counting anew at each switch-on keeps parts lost during the patrol from counting against
    // this run.
    _healthAtStart = healthLeft();
}

void EmmaMovement::Threaten() {
    if (hissOfFury) {
        hissOfFury->Play();
    }
    if (_anim) {
        _anim->setInteger(StateParam, _up);
    }
    // Leaving the walk state is what holds the boss in place, since Update returns before moving
    // it.
    currentState = State::threaten;
}

void EmmaMovement::Flee() {
    // Hurt enough at this spot, it gives up the strike and climbs back to its web at once.
    if (_anim) {
        _anim->setInteger(StateParam, _fled);
    }
    // Without this reset, the next run would begin in the threaten state and never move.
    currentState = State::walk;
    if (_enemyMovement) {
        _enemyMovement->setEnabled(true);
    }
    setEnabled(false);
}

void EmmaMovement::Attack() {
    // Animation events reach a switched-off run too: once the boss is down it strikes no more.
    if (!enabled()) {
        return;
    }
    if (_anim) {
        // Only the animation changes here; currentState stays at threaten until Walk, so the boss
        // does not move during the strike.
        _anim->setInteger(StateParam, _down);
    }
}

void EmmaMovement::Walk() {
    // Down and falling, a late strike must neither drop a rock nor wake the patrol, which would
    // fight the fall for the boss's position.
    if (!enabled()) {
        return;
    }
    currentState = State::attack;
    // Update has already drawn the next spot by now: after striking at spot 2 the current index
    // may be 0, yet rock 2 must fall.
    const auto spot = static_cast<std::size_t>(_previousWaypointIndex);
    if (spot < rocks.size()) {
        if (dw::Object* rock = rocks[spot].get()) {
            if (auto* falling = rock->getComponent<FallingRock>()) {
                falling->setEnabled(true);
            }
        }
    }
    // The rumble depends on the impulse source too: without one there is neither.
    if (_impulseSource) {
        _impulseSource->GenerateImpulse();
        Rumble::shake();
    }
    currentState = State::walk;
    if (_enemyMovement) {
        _enemyMovement->setEnabled(true);
    }
    setEnabled(false);
}

#include "EnemyMovement.h"

#include "BossSpiderMovement.h"
#include "Data/Score.h"
#include "EnemyRoute.h"

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

using DefaultNamespace::Score;

void EnemyMovement::reflect(dw::TypeBuilder<EnemyMovement>& t) {
    t.field("waypoints", &EnemyMovement::waypoints)
        .field("canFlip", &EnemyMovement::canFlip)
        .field("isBaby", &EnemyMovement::isBaby)
        .field("counter", &EnemyMovement::counter)
        .field("isManager", &EnemyMovement::isManager)
        .field("speed", &EnemyMovement::speed)
        .check(&EnemyMovement::checkData);
}

void EnemyMovement::checkData() const {
    Route::requireWaypoints(waypoints, 1, "waypoints");
    if (object().name() == "boss spider") {
        // Start looks up EmmaMovement for managers alone, so without isManager the attack roll
        // would have nothing to enable.
        if (!isManager) {
            throw std::invalid_argument("the boss spider must be the manager (isManager)");
        }
        if (getComponent<EmmaMovement>() == nullptr) {
            throw std::invalid_argument("the boss spider needs an EmmaMovement beside it");
        }
    }
}

void EnemyMovement::Awake() {
    // The sidekick turns and the fight's outcome belong to one visit of the fight: a reload or
    // a continued game starts them afresh, whatever an earlier visit left.
    if (isManager) {
        Score::ManagementCounter = 0;
        Score::Queue = 0;
        Score::BossHealthDown = false;
        Score::IsDefeated = false;
    }
}

void EnemyMovement::Start() {
    if (waypoints.size() == 2 && object().name() == "spider") {
        const dw::Object* a = waypoints[0].get();
        const dw::Object* b = waypoints[1].get();
        // A hanging spider: up and down its thread, never pushing her about.
        if (a != nullptr && b != nullptr && Route::at(*a).y != Route::at(*b).y) {
            if (auto* capsule = getComponent<dw::CapsuleCollider2D>()) {
                capsule->setEnabled(false);
            }
        }
    }
    _spriteRenderer = getComponent<dw::SpriteRenderer>();
    if (isManager) {
        _emmaMovement = getComponent<EmmaMovement>();
    }
}

void EnemyMovement::Update() {
    const auto count = static_cast<std::int32_t>(waypoints.size());
    if (count == 0) {
        return;
    }
    if (Route::reached(object(), waypoints[static_cast<std::size_t>(_currentWaypointIndex)])) {
        ++_currentWaypointIndex;
        if (isBaby) {
            if (counter <= 1) {
                canFlip = false;
                ++counter;
            } else {
                counter = 1;
                canFlip = true;
            }
        }
        if (object().name() == "boss spider") {
            _attack = dw::engine().random().range(0, 99);
            if (_attack <= 74 && _emmaMovement) {
                _emmaMovement->setEnabled(true);
                setEnabled(false);
            }
        }
        if (isManager) {
            ManagerCount();
        }
        if (canFlip && _spriteRenderer) {
            _spriteRenderer->flipX = !_spriteRenderer->flipX;
        }
        if (_currentWaypointIndex >= count) {
            _currentWaypointIndex = 0;
        }
    }
    const dw::Object* next = waypoints[static_cast<std::size_t>(_currentWaypointIndex)].get();
    if (isManager && next != nullptr) {
        // The boss climbs back to its web straight up from where it struck, its legs clear of
        // her as she runs, and only then walks the web.
        const dw::Vec2 here = Route::at(object());
        dw::Vec2 to = Route::at(*next);
        if (here.y < to.y - dw::kArrivalRadius) {
            to.x = here.x;
        }
        const float maxDelta = speed * static_cast<float>(dw::engine().time().deltaTime());
        transform().setPosition(dw::moveTowards(here, to, maxDelta));
        return;
    }
    Route::step(transform(), object(), waypoints[static_cast<std::size_t>(_currentWaypointIndex)],
                speed);
}

void EnemyMovement::ManagerCount() {
    ++Score::ManagementCounter;
    const int n = Score::ManagementCounter;
    // Every third waypoint releases the next sidekick; the 27th closes the cycle with turn 10.
    if (n == 27) {
        Score::ManagementCounter = 0;
        Score::Queue = 10;
    } else if (n > 0 && n < 27 && n % 3 == 0) {
        // A count of 3 gives turn 2 and 24 gives turn 9; in between, Queue keeps its last value.
        Score::Queue = n / 3 + 1;
    }
}

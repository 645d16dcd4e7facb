#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <vector>

class EnemyMovement;
class SpiderFall;

/// One of the boss's companions: waits until its turn comes up in `Score.Queue` (the boss's
/// count sets it), runs its route into the fight, then patrols with its `EnemyMovement`. Hit and
/// fallen, it is put back at its starting point to wait for its next turn. When the boss falls
/// it gives up: harmless, it runs back to its starting point and stays there.
class BossSidekick : public dw::Component {
public:
    std::vector<dw::ObjectRef> waypoints;
    /// World units per second; rewritten at each arrival.
    float speed = 200.0f;
    /// The object that is moved.
    dw::ObjectRef _transform;
    /// The starting point it is put back to.
    dw::ObjectRef coolTransform;
    dw::ComponentRef<SpiderFall> _spiderFall;
    /// Its patrol once the route is run.
    dw::ComponentRef<EnemyMovement> enemyMovement;
    /// Its turn number.
    std::int32_t queue = 0;
    /// Waits for its turn and does not move.
    bool Wait = true;

    void Update() override;
    /// Puts the sidekick back at its starting point, at the start of its route.
    void SendBack();
    /// The fight is lost: it stops patrolling, hurts no more and goes home for good.
    void GiveUp();
    bool givenUp() const { return _givenUp; }

    std::int32_t currentWaypointIndex() const { return _currentWaypointIndex; }

    static void reflect(dw::TypeBuilder<BossSidekick>& t);

private:
    void checkData() const;

    void GoHome(dw::Object& moved);

    std::int32_t _currentWaypointIndex = 0;
    bool _givenUp = false;
    /// Given up: the waypoint of its route it heads back to next on its way home; -1 for home.
    std::int32_t _homeLeg = -1;
};

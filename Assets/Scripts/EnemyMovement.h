#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <vector>

namespace dw {
class SpriteRenderer;
} // namespace dw

class EmmaMovement;

/// Walks a spider round a closed path of waypoints, turning its sprite at each one. The same
/// class serves the plain spider, the baby spider (`isBaby`: turns at every second waypoint),
/// the hanging spider (two waypoints at different heights: its capsule collider goes off) and
/// the boss, which may break off at any waypoint into its attack run; the manager (`isManager`)
/// counts the waypoints it reaches and from that count sends the boss's sidekicks out in turns.
class EnemyMovement : public dw::Component {
public:
    /// The path, visited in order and then from the start again; only positions are read.
    std::vector<dw::ObjectRef> waypoints;
    /// Turn the sprite at an arrival; rewritten at every arrival of a baby spider.
    bool canFlip = true;
    bool isBaby = false;
    /// A baby spider's turn counter.
    std::int32_t counter = 1;
    bool isManager = false;
    /// World units per second.
    float speed = 50.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// The waypoint being approached (kept while the component is off).
    std::int32_t currentWaypointIndex() const { return _currentWaypointIndex; }
    /// The boss's last roll, 0 to 99.
    std::int32_t lastRoll() const { return _attack; }

    static void reflect(dw::TypeBuilder<EnemyMovement>& t);

private:
    void checkData() const;
    void ManagerCount();

    std::int32_t _currentWaypointIndex = 0;
    dw::ComponentRef<EmmaMovement> _emmaMovement;
    std::int32_t _attack = 0;
    dw::ComponentRef<dw::SpriteRenderer> _spriteRenderer;
};

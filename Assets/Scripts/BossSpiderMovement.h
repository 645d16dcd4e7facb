#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <vector>

namespace dw {
class AudioSource;
class ImpulseSource;
} // namespace dw

class EnemyMovement;

/// The boss's attack run: it walks to one of four spots chosen at random (never the last one
/// again), threatens there with a hiss, strikes, and drops the rock of that spot while the
/// screen shakes; then it hands back to its patrol (`EnemyMovement`).
class EmmaMovement : public dw::Component {
public:
    enum class State : std::int32_t { walk = 0, threaten = 1, attack = 2 };

    /// The four spots, 0 to 3.
    std::vector<dw::ObjectRef> waypoints;
    dw::ComponentRef<dw::AudioSource> hissOfFury;
    /// Rock k belongs to spot k; each carries a FallingRock.
    std::vector<dw::ObjectRef> rocks;
    State currentState = State::walk;
    /// World units per second.
    float speed = 300.0f;

    static constexpr int StateParam = dw::Animator::stringToHash("state");

    void Start() override;
    void Update() override;

    void Threaten();
    /// The threatening animation's event: strike.
    void Attack();
    /// The strike animation's event: the rock drops and the patrol takes over.
    void Walk();

    std::int32_t currentWaypointIndex() const { return _currentWaypointIndex; }
    std::int32_t previousWaypointIndex() const { return _previousWaypointIndex; }

    static void reflect(dw::TypeBuilder<EmmaMovement>& t);

private:
    void checkData() const;

    std::int32_t _currentWaypointIndex = 0;
    std::int32_t _previousWaypointIndex = 0;
    bool _indexIsSet = false;
    dw::ComponentRef<dw::ImpulseSource> _impulseSource;
    dw::ComponentRef<EnemyMovement> _enemyMovement;
    dw::ComponentRef<dw::Animator> _anim;
    std::int32_t _up = 1;
    std::int32_t _down = 0;
};

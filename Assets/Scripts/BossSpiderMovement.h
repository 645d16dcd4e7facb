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

/// The boss's attack run: it goes to one of four spots chosen at random (never the last one
/// again), first along its web until it hangs right over the spot, then straight down, so a
/// player sees where it will land; it threatens there with a hiss, strikes, and drops the rock
/// of that spot while the screen shakes; then it hands back to its patrol (`EnemyMovement`).
/// Hit `hitsPerVisit` times in one run, it flees back up without striking.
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
    /// The boss's health parts on the screen, whose loss tells it it has been hit; none, and
    /// `hitsPerVisit` has no effect.
    std::vector<dw::ObjectRef> healthParts;
    /// Hits it takes at a spot before it flees back up; 0 for no limit.
    std::int32_t hitsPerVisit = 0;

    static constexpr int StateParam = dw::Animator::stringToHash("state");

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void Threaten();
    /// The threatening animation's event: strike.
    void Attack();
    /// The strike animation's event: the rock drops and the patrol takes over.
    void Walk();

    std::int32_t currentWaypointIndex() const { return _currentWaypointIndex; }
    /// The spot it is going to, once chosen; nullptr before.
    const dw::Object* target() const;
    std::int32_t previousWaypointIndex() const { return _previousWaypointIndex; }

    static void reflect(dw::TypeBuilder<EmmaMovement>& t);

private:
    void checkData() const;
    std::int32_t healthLeft() const;
    void Flee();

    std::int32_t _currentWaypointIndex = 0;
    std::int32_t _previousWaypointIndex = 0;
    bool _indexIsSet = false;
    dw::ComponentRef<dw::ImpulseSource> _impulseSource;
    dw::ComponentRef<EnemyMovement> _enemyMovement;
    dw::ComponentRef<dw::Animator> _anim;
    std::int32_t _up = 1;
    std::int32_t _down = 0;
    /// Value of "state" when it flees: back to walking without the strike.
    std::int32_t _fled = 2;
    /// Health parts left when this run began.
    std::int32_t _healthAtStart = 0;
};

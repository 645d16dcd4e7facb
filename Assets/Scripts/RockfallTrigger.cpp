/*
 * Entering the area enables the FallingRock of each listed rock, and the area's box collider is
 * then switched off so that the fall starts once. Update, running each frame, disables each
 * FallingRock once it reports hasFallen. The component itself stays enabled after the trigger has
 * fired, because that second half still has to run.
 */
#include "RockfallTrigger.h"

#include "Rumble.h"

#include "EnemyRoute.h"
#include "FallingRock.h"
#include "attack.h"

#include "engine/camera/ImpulseSource.h"
#include "engine/physics/BoxCollider2D.h"

#include <stdexcept>

void RockfallTrigger::reflect(dw::TypeBuilder<RockfallTrigger>& t) {
    t.field("rocks", &RockfallTrigger::rocks).check(&RockfallTrigger::checkData);
}

void RockfallTrigger::checkData() const {
    // Comes first because the loop below dereferences every entry without a null test.
    Route::requireWaypoints(rocks, 1, "rocks");
    for (std::size_t i = 0; i < rocks.size(); ++i) {
        if (rocks[i]->getComponent<FallingRock>() == nullptr) {
            throw std::invalid_argument("rocks[" + std::to_string(i) + "] ('" + rocks[i]->name() +
                                        "') has no FallingRock");
        }
    }
}

void RockfallTrigger::Start() {
    _impulseSource = getComponent<dw::ImpulseSource>();
}

void RockfallTrigger::OnTriggerEnter(dw::Object& other) {
    // Her hit circles reach further than she does: a swing near the area must not drop rocks
    // on a place she never went.
    if (other.getComponentInParent<Attack>() != nullptr) {
        return;
    }
    // Without an impulse source beside it the rocks still fall, but neither screen nor pad shakes.
    if (_impulseSource) {
        _impulseSource->GenerateImpulse();
        Rumble::shake();
    }
    for (const dw::ObjectRef& r : rocks) {
        if (dw::Object* rock = r.get()) {
            if (auto* falling = rock->getComponent<FallingRock>()) {
                falling->setEnabled(true);
            }
        }
    }
    if (auto* box = getComponent<dw::BoxCollider2D>()) {
        box->setEnabled(false);
    }
}

void RockfallTrigger::Update() {
    for (const dw::ObjectRef& r : rocks) {
        if (dw::Object* rock = r.get()) {
            if (auto* falling = rock->getComponent<FallingRock>(); falling && falling->hasFallen) {
                falling->setEnabled(false);
            }
        }
    }
}

/*
 * Switches both colliders from a single integer and registers that method by name as an op; an
 * unset collider is skipped without affecting the other.
 */
#include "FountainBehavior.h"

#include "engine/physics/BoxCollider2D.h"

void FountainBehavior::FountainCollider(int up2) {
    for (const auto* box : {&boxColl, &boxColl2}) {
        if (dw::BoxCollider2D* b = box->get()) {
            b->setEnabled(up2 == 1);
        }
    }
}

void FountainBehavior::reflect(dw::TypeBuilder<FountainBehavior>& t) {
    t.field("boxColl", &FountainBehavior::boxColl)
        .field("boxColl2", &FountainBehavior::boxColl2)
        .op("FountainCollider", &FountainBehavior::FountainCollider);
}

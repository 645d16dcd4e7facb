#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class BoxCollider2D;
}

/// The fountain's two colliders, switched by its animation: an event passing 1 switches them
/// on (the jet stands), any other value off.
class FountainBehavior : public dw::Component {
public:
    dw::ComponentRef<dw::BoxCollider2D> boxColl;
    dw::ComponentRef<dw::BoxCollider2D> boxColl2;

    void FountainCollider(int up2);

    static void reflect(dw::TypeBuilder<FountainBehavior>& t);
};

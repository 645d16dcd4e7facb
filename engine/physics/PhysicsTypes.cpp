/*
 * Makes the physics components known to the type registry under their data names and connects
 * layer names to the physics settings.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"

namespace dw {

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CapsuleCollider2D>("CapsuleCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    // Physics is fetched at each lookup, not at registration, so the lookup follows whichever
    // engine is current.
    setLayerNameLookup([](std::string_view name) { return Physics::layerIndex(name); });
}

} // namespace dw

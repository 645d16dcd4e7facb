/*
 * Ties the scene name "Animator" to its component class in the given registry.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"

namespace dw {

void registerAnimTypes(TypeRegistry& registry) {
    registry.add<Animator>("Animator");
}

} // namespace dw

/*
 * Adds the two camera components to a type registry, each under its class name.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/FollowCamera.h"
#include "engine/camera/ImpulseSource.h"

namespace dw {

void registerCameraTypes(TypeRegistry& registry) {
    registry.add<FollowCamera>("FollowCamera");
    registry.add<ImpulseSource>("ImpulseSource");
}

} // namespace dw

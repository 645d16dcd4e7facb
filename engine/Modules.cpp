#include "engine/Modules.h"

#include "engine/camera/CameraTypes.h"

namespace dw {

void registerEngineTypes(TypeRegistry& registry) {
    registerCameraTypes(registry);
}

} // namespace dw

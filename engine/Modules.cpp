/*
 * Puts the registration of the camera, UI, animation, audio, i18n, physics and render modules
 * behind one call, so a caller can fill a TypeRegistry without including each module's own header.
 */
#include "engine/Modules.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/i18n/I18nTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace dw {

void registerEngineTypes(TypeRegistry& registry) {
    registerCameraTypes(registry);
    registerUiTypes(registry);
    registerAnimTypes(registry);
    registerAudioTypes(registry);
    registerI18nTypes(registry);
    registerPhysicsTypes(registry);
    registerRenderTypes(registry);
}

} // namespace dw

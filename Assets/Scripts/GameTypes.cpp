#include "GameTypes.h"

#include "CameraResolution.h"
#include "Fix UI/FixUI.h"

#include "engine/reflect/TypeRegistry.h"

void registerGameTypes(dw::TypeRegistry& registry) {
    registry.add<CameraResolution>("CameraResolution");
    registry.add<FixUI>("FixUI");
}

#include "GameTypes.h"

#include "CameraResolution.h"
#include "Continuing/GoMain.h"
#include "Fix UI/FixUI.h"
#include "ManageData.h"

#include "engine/reflect/TypeRegistry.h"

void registerGameTypes(dw::TypeRegistry& registry) {
    registry.add<CameraResolution>("CameraResolution");
    registry.add<FixUI>("FixUI");
    registry.add<GoMain>("GoMain");
    registry.add<ManageData>("ManageData");
}

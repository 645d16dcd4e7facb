#include "GameTypes.h"

#include "Continuing/GoMain.h"
#include "ManageData.h"

#include "engine/reflect/TypeRegistry.h"

void registerGameTypes(dw::TypeRegistry& registry) {
    registry.add<GoMain>("GoMain");
    registry.add<ManageData>("ManageData");
}

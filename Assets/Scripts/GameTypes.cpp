#include "GameTypes.h"

#include "CameraResolution.h"
#include "Continuing/GoMain.h"
#include "Fix UI/FixUI.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "ManageData.h"
#include "MobileControls.h"
#include "MobileControlsNew.h"
#include "PlayerMovement.h"
#include "PlayerMovementNew.h"
#include "Sandbox/LocaleCycle.h"

#include "engine/reflect/TypeRegistry.h"

void registerGameTypes(dw::TypeRegistry& registry) {
    registry.add<CameraResolution>("CameraResolution");
    registry.add<FixUI>("FixUI");
    registry.add<GoMain>("GoMain");
    registry.add<LocaleCycle>("LocaleCycle");
    registry.add<ManageData>("ManageData");
    registry.add<PlayerMovement>("PlayerMovement");
    registry.add<PlayerMovementNew>("PlayerMovementNew");
    registry.add<MobileControls>("MobileControls");
    registry.add<MobileControlsNew>("MobileControlsNew");
    registry.add<JoystickBehaviour>("JoystickBehaviour");
    registry.add<JumpButton>("JumpButton");
}

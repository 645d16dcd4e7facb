#include "GameTypes.h"

#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "MobileControls.h"
#include "MobileControlsNew.h"
#include "PlayerMovement.h"
#include "PlayerMovementNew.h"

#include "engine/reflect/TypeRegistry.h"

void registerGameTypes(dw::TypeRegistry& registry) {
    registry.add<PlayerMovement>("PlayerMovement");
    registry.add<PlayerMovementNew>("PlayerMovementNew");
    registry.add<MobileControls>("MobileControls");
    registry.add<MobileControlsNew>("MobileControlsNew");
    registry.add<JoystickBehaviour>("JoystickBehaviour");
    registry.add<JumpButton>("JumpButton");
}

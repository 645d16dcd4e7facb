#include "GameTypes.h"

#include "BGMusicBehavior/BgMusic.h"
#include "Buttons.h"
#include "CameraFade.h"
#include "CameraResolution.h"
#include "Continuing/GoMain.h"
#include "DialogManager.h"
#include "DialogStarter.h"
#include "EndLevel.h"
#include "FindingLocales.h"
#include "Fix UI/FixUI.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "ManageData.h"
#include "MobileControls.h"
#include "MobileControlsNew.h"
#include "PlayerMovement.h"
#include "PlayerMovementNew.h"
#include "Sandbox/LocaleCycle.h"
#include "SetHall.h"
#include "SetStats.h"
#include "SpeechTrigger.h"
#include "SpeechbubbleBehavior.h"
#include "TutorialTrigger.h"
#include "YuriThemeArea.h"
#include "fadeOut.h"

#include "engine/reflect/TypeRegistry.h"

void registerGameTypes(dw::TypeRegistry& registry) {
    registry.add<BgMusic>("BgMusic");
    registry.add<Buttons>("Buttons");
    registry.add<CameraFade>("CameraFade");
    registry.add<CameraResolution>("CameraResolution");
    registry.add<DialogManager>("DialogManager");
    registry.add<DialogStarter>("DialogStarter");
    registry.add<EndLevel>("EndLevel");
    registry.add<FadeOut>("FadeOut");
    registry.add<FindingLocales>("FindingLocales");
    registry.add<FixUI>("FixUI");
    registry.add<GoMain>("GoMain");
    registry.add<JoystickBehaviour>("JoystickBehaviour");
    registry.add<JumpButton>("JumpButton");
    registry.add<LocaleCycle>("LocaleCycle");
    registry.add<ManageData>("ManageData");
    registry.add<MobileControls>("MobileControls");
    registry.add<MobileControlsNew>("MobileControlsNew");
    registry.add<PlayerMovement>("PlayerMovement");
    registry.add<PlayerMovementNew>("PlayerMovementNew");
    registry.add<SetHall>("SetHall");
    registry.add<SetStats>("SetStats");
    registry.add<SpeechTrigger>("SpeechTrigger");
    registry.add<Speechbubble>("Speechbubble");
    registry.add<TutorialTrigger>("TutorialTrigger");
    registry.add<YuriThemeArea>("YuriThemeArea");
}

#include "GameTypes.h"

#include "BossSidekick.h"
#include "BossSpiderMovement.h"
#include "CameraFade.h"
#include "CameraResolution.h"
#include "Checkpoint.h"
#include "CollectibleId.h"
#include "Continuing/GoMain.h"
#include "DialogManager.h"
#include "DialogStarter.h"
#include "EnemyMovement.h"
#include "FallingRock.h"
#include "Fix UI/FixUI.h"
#include "ItemCollector.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "ManageData.h"
#include "MobileControls.h"
#include "MobileControlsNew.h"
#include "MoistureCounter.h"
#include "NestSpider.h"
#include "OptionsMenu.h"
#include "PlayerLife.h"
#include "PlayerMovement.h"
#include "PlayerMovementNew.h"
#include "RespawnPlayer.h"
#include "RockfallTrigger.h"
#include "Sandbox/LocaleCycle.h"
#include "SpeechTrigger.h"
#include "SpeechbubbleBehavior.h"
#include "SpiderFall.h"
#include "SpiderId.h"
#include "SpiderWebId.h"
#include "SpiritChecki.h"
#include "TutorialTrigger.h"
#include "YeetTheWeb.h"
#include "YuriScript.h"
#include "attack.h"
#include "fadeOut.h"

#include "engine/reflect/TypeRegistry.h"

void registerGameTypes(dw::TypeRegistry& registry) {
    registry.add<Attack>("Attack");
    registry.add<BossSidekick>("BossSidekick");
    registry.add<CameraFade>("CameraFade");
    registry.add<CameraResolution>("CameraResolution");
    registry.add<Checkpoint>("Checkpoint");
    registry.add<CollectibleId>("CollectibleId");
    registry.add<DialogManager>("DialogManager");
    registry.add<DialogStarter>("DialogStarter");
    registry.add<EmmaMovement>("EmmaMovement");
    registry.add<EnemyMovement>("EnemyMovement");
    registry.add<FadeOut>("FadeOut");
    registry.add<FallingRock>("FallingRock");
    registry.add<FixUI>("FixUI");
    registry.add<GoMain>("GoMain");
    registry.add<ItemCollector>("ItemCollector");
    registry.add<JoystickBehaviour>("JoystickBehaviour");
    registry.add<JumpButton>("JumpButton");
    registry.add<LocaleCycle>("LocaleCycle");
    registry.add<ManageData>("ManageData");
    registry.add<MobileControls>("MobileControls");
    registry.add<MobileControlsNew>("MobileControlsNew");
    registry.add<MoistureCounter>("MoistureCounter");
    registry.add<NestSpider>("NestSpider");
    registry.add<OptionsMenu>("OptionsMenu");
    registry.add<PlayerLife>("PlayerLife");
    registry.add<PlayerMovement>("PlayerMovement");
    registry.add<PlayerMovementNew>("PlayerMovementNew");
    registry.add<RespawnPlayer>("RespawnPlayer");
    registry.add<RockfallTrigger>("RockfallTrigger");
    registry.add<SpeechTrigger>("SpeechTrigger");
    registry.add<Speechbubble>("Speechbubble");
    registry.add<SpiderFall>("SpiderFall");
    registry.add<SpiderId>("SpiderId");
    registry.add<SpiderWebId>("SpiderWebId");
    registry.add<SpiritChecki>("SpiritChecki");
    registry.add<TutorialTrigger>("TutorialTrigger");
    registry.add<YeetWeb>("YeetWeb");
    registry.add<YuriScript>("YuriScript");
}

/*
 * Ties the game's component classes to the engine's type registry under text names. One function
 * runs through the list, handing the registry a class and its name at each step; it creates no
 * component and reads no scene. The header of each class is included because the add template is
 * instantiated here with the class itself. A new component therefore needs both its include and
 * its own line in the list. Shared state such as Score, and helpers such as Route, stay off the
 * list: components reach them directly.
 */
#include "GameTypes.h"

#include "BGMovement.h"
#include "BGMusicBehavior/BgMusic.h"
#include "BossFraming.h"
#include "BossSidekick.h"
#include "BossSpiderMovement.h"
#include "BoundKey.h"
#include "Buttons.h"
#include "CameraFade.h"
#include "CameraResolution.h"
#include "ChaptersEntry.h"
#include "Checkpoint.h"
#include "CollectibleId.h"
#include "Continuing/GoMain.h"
#include "ControlBindings.h"
#include "ControlOptions.h"
#include "CountedText.h"
#include "DialogManager.h"
#include "DialogStarter.h"
#include "Doors.h"
#include "EndLevel.h"
#include "EnemyMovement.h"
#include "FallingRock.h"
#include "FindingLocales.h"
#include "Fix UI/FixUI.h"
#include "FountainBehavior.h"
#include "FountainMovement.h"
#include "HudCount.h"
#include "ItemCollector.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "LeverButton.h"
#include "ManageData.h"
#include "MobileControls.h"
#include "MobileControlsNew.h"
#include "MoistureCounter.h"
#include "NestSpider.h"
#include "OptionsMenu.h"
#include "PassingCue.h"
#include "PlayerLife.h"
#include "PlayerMovement.h"
#include "PlayerMovementNew.h"
#include "RespawnPlayer.h"
#include "RockfallTrigger.h"
#include "Rotation.h"
#include "Sandbox/LocaleCycle.h"
#include "SceneLink.h"
#include "SetHall.h"
#include "SetStats.h"
#include "ShrinkPlayer.h"
#include "Sleep.h"
#include "SpeechTrigger.h"
#include "SpeechbubbleBehavior.h"
#include "SpiderFall.h"
#include "SpiderId.h"
#include "SpiderWebId.h"
#include "SpiritChecki.h"
#include "StickyPlatform.h"
#include "TutorialTrigger.h"
#include "VersionLabel.h"
#include "WaypointFollower.h"
#include "YeetTheWeb.h"
#include "YuriScript.h"
#include "YuriThemeArea.h"
#include "attack.h"
#include "fadeOut.h"
#include "lever.h"
#include "waterwheel.h"

#include "engine/reflect/TypeRegistry.h"

// The engine receives the address of ControlBindings::tableOf, not a finished table. Each name
// below is a literal separate from its class, so renaming a class in C++ leaves the registered
// name as it was until the text is changed too.
void registerGameTypes(dw::TypeRegistry& registry) {
    // Keys and buttons follow the player's bindings.
    dw::setKeyTableMaker(&ControlBindings::tableOf);
    registry.add<Attack>("Attack");
    registry.add<BGMovement>("BGMovement");
    registry.add<BgMusic>("BgMusic");
    registry.add<BossFraming>("BossFraming");
    registry.add<BossSidekick>("BossSidekick");
    registry.add<Buttons>("Buttons");
    registry.add<CameraFade>("CameraFade");
    registry.add<ControlOptions>("ControlOptions");
    registry.add<BoundKey>("BoundKey");
    registry.add<CameraResolution>("CameraResolution");
    registry.add<ChaptersEntry>("ChaptersEntry");
    registry.add<Checkpoint>("Checkpoint");
    registry.add<CollectibleId>("CollectibleId");
    registry.add<DialogManager>("DialogManager");
    // Dialog and CountedLine get no line of their own here: they are values held in this
    // component's vectors.
    registry.add<DialogStarter>("DialogStarter");
    registry.add<Doors>("Doors");
    // Its header is BossSpiderMovement.h. EnemyMovement on the same object enables it and switches
    // itself off when the boss's roll is 74 or less.
    registry.add<EmmaMovement>("EmmaMovement");
    registry.add<CountedText>("CountedText");
    // Works with three other types in this list, found through getComponent: ItemCollector on its
    // player, SpiritChecki on the tagged spirit, and ManageData on the heroine who enters. Saving
    // at a level end while the spirit shows throws DataError if she has no ManageData.
    registry.add<EndLevel>("EndLevel");
    registry.add<HudCount>("HudCount");
    // One registration serves all its spiders, told apart by fields and object names. For a
    // manager, the third waypoint reached sets Score::Queue to 3 / 3 + 1 = 2, the 24th sets it to
    // 9, and the 27th sets it to 10 and the count back to 0.
    registry.add<EnemyMovement>("EnemyMovement");
    registry.add<FadeOut>("FadeOut");
    registry.add<FallingRock>("FallingRock");
    registry.add<FindingLocales>("FindingLocales");
    registry.add<FixUI>("FixUI");
    registry.add<FountainBehavior>("FountainBehavior");
    registry.add<FountainMovement>("FountainMovement");
    registry.add<GoMain>("GoMain");
    registry.add<ItemCollector>("ItemCollector");
    registry.add<JoystickBehaviour>("JoystickBehaviour");
    registry.add<JumpButton>("JumpButton");
    registry.add<Lever>("Lever");
    registry.add<LeverButton>("LeverButton");
    registry.add<LocaleCycle>("LocaleCycle");
    registry.add<ManageData>("ManageData");
    registry.add<MobileControls>("MobileControls");
    registry.add<MobileControlsNew>("MobileControlsNew");
    registry.add<MoistureCounter>("MoistureCounter");
    registry.add<NestSpider>("NestSpider");
    registry.add<OptionsMenu>("OptionsMenu");
    // EndLevel holds a reference to one and starts it just before loading the next scene.
    registry.add<PassingCue>("PassingCue");
    registry.add<PlayerLife>("PlayerLife");
    registry.add<PlayerMovement>("PlayerMovement");
    registry.add<PlayerMovementNew>("PlayerMovementNew");
    registry.add<RespawnPlayer>("RespawnPlayer");
    registry.add<RockfallTrigger>("RockfallTrigger");
    registry.add<SceneLink>("SceneLink");
    registry.add<SetHall>("SetHall");
    registry.add<SetStats>("SetStats");
    registry.add<ShrinkPlayer>("ShrinkPlayer");
    registry.add<Sleep>("Sleep");
    registry.add<SpeechTrigger>("SpeechTrigger");
    registry.add<Speechbubble>("Speechbubble");
    registry.add<SpiderFall>("SpiderFall");
    registry.add<SpiderId>("SpiderId");
    registry.add<SpiderWebId>("SpiderWebId");
    registry.add<SpiralMovement>("SpiralMovement");
    registry.add<SpiritChecki>("SpiritChecki");
    registry.add<StickyPlatform>("StickyPlatform");
    registry.add<TutorialTrigger>("TutorialTrigger");
    registry.add<VersionLabel>("VersionLabel");
    registry.add<Waterwheel>("Waterwheel");
    registry.add<WaypointFollower>("WaypointFollower");
    registry.add<YeetWeb>("YeetWeb");
    registry.add<YuriScript>("YuriScript");
    registry.add<YuriThemeArea>("YuriThemeArea");
}

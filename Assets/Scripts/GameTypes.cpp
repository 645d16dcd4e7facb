#include "GameTypes.h"

#include "SpeechTrigger.h"
#include "SpeechbubbleBehavior.h"
#include "TutorialTrigger.h"
#include "fadeOut.h"

#include "engine/reflect/TypeRegistry.h"

void registerGameTypes(dw::TypeRegistry& registry) {
    registry.add<Speechbubble>("Speechbubble");
    registry.add<SpeechTrigger>("SpeechTrigger");
    registry.add<TutorialTrigger>("TutorialTrigger");
    registry.add<FadeOut>("FadeOut");
}

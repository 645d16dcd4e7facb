#include "LevelFixture.h"

#include "DialogManager.h"
#include "DialogStarter.h"
#include "EnemyMovement.h"

#include "engine/physics/BoxCollider2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The long talk on the hilltop: the screen fades when its fifth block from the end begins, and
// that block's own line is the text the fade brings, so nothing is lost.
TEST(Level7, TheLongTalkFadesAtTheFifthBlockFromTheEndIntoItsOwnLine) {
    levels::GameData data;
    dw::Scene& scene = data.build("Scenes/Level 7.scene.json", "Level 7");
    const dw::Object* talk = scene.findPath("Level/objects/hilltop dialogue");
    ASSERT_NE(talk, nullptr);
    const std::vector<Dialog>& blocks = talk->getComponent<DialogStarter>()->dialogs;
    ASSERT_GE(blocks.size(), 6u) << "the fade needs at least six blocks";
    const DialogManager* manager =
        scene.findPath("Level UI/Dialog UI/dialog area")->getComponent<DialogManager>();
    const Dialog& faded = blocks[blocks.size() - 5];
    ASSERT_EQ(faded.Lines().size(), 1u);
    EXPECT_EQ(faded.Lines()[0], manager->thatOneLocalisedStringThatIsSpecialInLevelSeven);
    EXPECT_EQ(faded.Name(), "Yuri ") << "the narration shows no portrait";
}

// Spiders keep walking while a dialogue holds her still: the talk starts well away from every
// patrol, so no spider reaches her while she listens.
TEST(Level7, TheTalkStartsFarFromEveryPatrol) {
    levels::GameData data;
    dw::Scene& scene = data.build("Scenes/Level 7.scene.json", "Level 7");
    const dw::Bounds talk = scene.findPath("Level/objects/hilltop dialogue")
                                ->getComponent<dw::BoxCollider2D>()
                                ->bounds();
    int patrols = 0;
    scene.forEach([&](dw::Object& o) {
        const auto* walk = o.getComponent<EnemyMovement>();
        if (walk == nullptr) {
            return;
        }
        ++patrols;
        for (const dw::ObjectRef& point : walk->waypoints) {
            const float x = point->transform().position().x;
            const float gap = std::max(talk.min().x - x, x - talk.max().x);
            EXPECT_GT(gap, 800.0f) << o.name() << " walks " << gap << " units from the talk";
        }
    });
    EXPECT_EQ(patrols, 5);
}

} // namespace

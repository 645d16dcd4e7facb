#include "LevelFixture.h"

#include "DialogManager.h"
#include "DialogStarter.h"
#include "EnemyMovement.h"
#include "RockfallTrigger.h"
#include "WaypointFollower.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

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

// A trigger fires on anything that enters it: the rocks come down for her alone, so no spider
// walks within reach of the rockfall's trigger.
TEST(Level7, NoSpiderWalksWhereTheRockfallIsTriggered) {
    levels::GameData data;
    dw::Scene& scene = data.build("Scenes/Level 7.scene.json", "Level 7");
    std::vector<dw::Bounds> triggers;
    scene.forEach([&](dw::Object& o) {
        if (o.getComponent<RockfallTrigger>() != nullptr) {
            triggers.push_back(o.getComponent<dw::BoxCollider2D>()->bounds());
        }
    });
    ASSERT_FALSE(triggers.empty());
    scene.forEach([&](dw::Object& o) {
        const auto* walk = o.getComponent<EnemyMovement>();
        if (walk == nullptr) {
            return;
        }
        float x0 = 1e9f;
        float x1 = -1e9f;
        for (const dw::ObjectRef& point : walk->waypoints) {
            x0 = std::min(x0, point->transform().position().x);
            x1 = std::max(x1, point->transform().position().x);
        }
        for (const dw::Bounds& t : triggers) {
            EXPECT_GT(std::max(t.min().x - x1, x0 - t.max().x), 400.0f)
                << "a spider walks from " << x0 << " to " << x1 << ", by the rockfall's trigger";
        }
    });
}

// The raft and the lift stop flush with the ground beside them at each end of their ways, so
// she walks on and off without a step to jump or a gap to fall through.
TEST(Level7, TheRaftAndTheLiftStopFlushWithTheGroundAtBothEnds) {
    levels::GameData data;
    dw::Scene& scene = data.build("Scenes/Level 7.scene.json", "Level 7");
    const dw::LayerMask ground = dw::Physics::layerMask({"Ground"});
    for (const char* name : {"raft", "lift"}) {
        SCOPED_TRACE(name);
        const dw::Object* ride = scene.findPath(std::string("Level/objects/") + name);
        ASSERT_NE(ride, nullptr);
        const dw::Bounds b = ride->getComponent<dw::BoxCollider2D>()->bounds();
        const dw::Vec2 at = ride->transform().position().xy();
        const float halfWidth = (b.max().x - b.min().x) / 2.0f;
        const float top = b.max().y - at.y;
        const std::vector<dw::ObjectRef>& ends = ride->getComponent<WaypointFollower>()->waypoints;
        ASSERT_EQ(ends.size(), 2u);
        for (const dw::ObjectRef& end : ends) {
            const dw::Vec2 p = end->transform().position().xy();
            int flush = 0;
            for (const float side : {-1.0f, 1.0f}) {
                const dw::Vec2 from{p.x + side * (halfWidth + 20.0f), p.y + top + 40.0f};
                const auto hit = dw::Physics::raycast(from, {0.0f, -1.0f}, 80.0f, ground);
                flush += hit && hit->object != ride && std::abs(hit->point.y - (p.y + top)) < 4.0f;
            }
            EXPECT_GE(flush, 1) << "at " << p.x << ", " << p.y;
        }
    }
}

// A fall from the heights ends in the bog at the bottom of the gorge or of a gap of the broken
// ridge: she starts again at the checkpoint she lit last, never at the level's start.
TEST(Level7, AFallIntoTheDepthsCostsOnlyTheWayBackFromTheLastCheckpoint) {
    const auto data = levels::freshFolder("level7-fall");
    const auto script = data / "none.input";
    std::ofstream(script) << "9000 quit\n";
    levels::GameRun game(script, data);
    game.engine.scenes().loadNow("Level 7");
    game.engine.run(5);
    const auto yuri = [&] { return game.engine.scenes().active().findWithTag("Player"); };
    // The checkpoint she lights, and the column of the fall (the raft is high above her there).
    const std::pair<const char*, float> falls[] = {{"checkpoint 6", 195.5f},
                                                   {"checkpoint 7", 217.5f},
                                                   {"checkpoint 7", 225.5f},
                                                   {"checkpoint 7", 233.5f}};
    for (const auto& [lit, column] : falls) {
        SCOPED_TRACE(std::string(lit) + ", a fall at column " + std::to_string(column));
        // A lit checkpoint leaves "Level/objects": found by its name.
        const dw::Object* checkpoint = game.engine.scenes().active().find(lit);
        ASSERT_NE(checkpoint, nullptr);
        const dw::Vec3 post = checkpoint->transform().position();
        yuri()->transform().setPosition(post + dw::Vec3(0.0f, 20.0f, 0.0f));
        game.engine.run(30);
        yuri()->transform().setPosition({(column + 10.0f) * 80.0f, post.y - 300.0f, 0.0f});
        float lowest = 1e9f;
        bool back = false;
        for (int f = 0; f < 600 && !back; ++f) {
            game.engine.step();
            const dw::Vec3 p = yuri()->transform().position();
            lowest = std::min(lowest, p.y);
            back = lowest < post.y - 800.0f && std::abs(p.x - post.x) < 1.0f;
        }
        EXPECT_TRUE(back) << "she is at " << yuri()->transform().position().x << ", fell to "
                          << lowest;
        EXPECT_EQ(game.engine.scenes().active().name(), "Level 7");
    }
    std::filesystem::remove_all(data);
}

} // namespace

#include "LifeFixture.h"

#include "Checkpoint.h"
#include "Data/Score.h"
#include "SpiritChecki.h"

#include <filesystem>

namespace life {
namespace {

using DefaultNamespace::Score;

const std::string kSecond = R"(, {"prefab": "Checkpoint", "name": "second", "position": [800, 80],
    "set": {"Checkpoint": {"manageData": "Yuri"}}})";

/// Saves so far: the file's modification count stands in for "was it written".
std::filesystem::file_time_type stamp(const std::filesystem::path& p) {
    return std::filesystem::exists(p) ? std::filesystem::last_write_time(p)
                                      : std::filesystem::file_time_type{};
}

// The level's first checkpoint lights at the start: three hearts, counted, saved, and then the
// restart point. The save names a place in this level: the record's own when it already is one
// (the level loaded again), else the checkpoint's (entered after a level end, which names no
// place, or from a record of another level).
TEST_F(LifeWorld, TheFirstCheckpointLightsAndSavesAPlaceInItsLevel) {
    struct Case {
        int level;
        dw::Vec2 location;
        dw::Vec2 savedAt;
    };
    const Case cases[] = {{3, {7.0f, 8.0f}, {7.0f, 8.0f}},
                          {3, {0.0f, 0.0f}, {-300.0f, 80.0f}},
                          {4, {7.0f, 8.0f}, {-300.0f, 80.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.location.x));
        Score::CurrentLevel = c.level;
        Score::location = c.location;
        Score::Hearts = 1;
        const int counted = Score::CurrentCheckpoint;
        level();
        run(1);
        const auto file = saved();
        EXPECT_EQ(file["CurrentLevel"], 3);
        EXPECT_EQ(file["location"]["x"], c.savedAt.x);
        EXPECT_EQ(file["location"]["y"], c.savedAt.y);
        EXPECT_EQ(file["Hearts"], 3);
        EXPECT_EQ(Score::CurrentCheckpoint, counted + 1);
        EXPECT_EQ(Score::checkpointPosition, dw::Vec2(-300.0f, 80.0f));
        EXPECT_EQ(Score::location, Score::checkpointPosition);
        auto* first = scene->find("first checkpoint");
        EXPECT_TRUE(first->getComponent<dw::Animator>()->getBool("IsActive"));
        // The spirit rides along with her, unseen.
        const auto* spirit = scene->findWithTag("spirit checki");
        EXPECT_FALSE(spirit->getComponent<SpiritChecki>()->shown());
        EXPECT_EQ(spirit->parent(), yuri);
    }
}

// Walking into a checkpoint heals her, makes it the only active one and saves where she stands;
// walking into it again does nothing; an earlier one lights anew.
TEST_F(LifeWorld, ACheckpointCountsOnceUntilAnotherIsLit) {
    level(kSecond + R"(, {"prefab": "Thorns", "position": [400, 30]})");
    run(2);
    standAt(400.0f, 32.0f, 6);
    ASSERT_EQ(life->Heartamount, 2);
    standAt(800.0f, 0.0f, 3);
    auto* second = scene->find("second")->getComponent<Checkpoint>();
    auto* first = scene->find("first checkpoint")->getComponent<Checkpoint>();
    EXPECT_EQ(second->selfInt(), Score::CurrentCheckpoint);
    EXPECT_EQ(life->Heartamount, 3);
    EXPECT_EQ(hearts(), "###");
    EXPECT_EQ(Score::checkpointPosition, dw::Vec2(800.0f, 80.0f));
    EXPECT_FALSE(Score::NewPlayer);
    EXPECT_EQ(saved()["CurrentLevel"], 3);
    EXPECT_NEAR(saved()["location"]["x"].get<float>(), 800.0f, 1.0f);
    run(1);
    EXPECT_FALSE(
        scene->find("first checkpoint")->getComponent<dw::Animator>()->getBool("IsActive"));

    // Out and back in: still the active one, nothing happens.
    const int count = Score::CurrentCheckpoint;
    const auto before = stamp(savePath());
    standAt(1200.0f, 0.0f, 3);
    standAt(800.0f, 0.0f, 3);
    EXPECT_EQ(Score::CurrentCheckpoint, count);
    EXPECT_EQ(stamp(savePath()), before);

    // The first one again: lit anew, with a new number.
    standAt(-300.0f, 0.0f, 3);
    EXPECT_EQ(first->selfInt(), count + 1);
    EXPECT_EQ(Score::checkpointPosition, dw::Vec2(-300.0f, 80.0f));
}

// Only the heroine lights a checkpoint.
TEST_F(LifeWorld, SomethingElseInACheckpointDoesNothing) {
    level(kSecond + R"(, {"name": "crate", "position": [800, 300], "components": [
        {"type": "Rigidbody2D", "bodyType": "Dynamic"}, {"type": "BoxCollider2D", "size": [40, 40]}]})");
    run(60);
    EXPECT_EQ(scene->find("second")->getComponent<Checkpoint>()->selfInt(), -1);
}

// In "Level 7" a checkpoint heals her but leaves the icons as they are.
TEST_F(LifeWorld, LevelSevenHealsWithoutTheIcons) {
    level(kSecond + R"(, {"prefab": "Thorns", "position": [400, 30]})", "Level 7", 9);
    run(2);
    standAt(400.0f, 32.0f, 6);
    ASSERT_EQ(hearts(), "##.");
    standAt(800.0f, 0.0f, 3);
    EXPECT_EQ(life->Heartamount, 3);
    EXPECT_EQ(hearts(), "##.");
}

} // namespace
} // namespace life

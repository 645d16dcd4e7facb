#include "LifeFixture.h"

#include "Continuing/GoMain.h"
#include "Data/Score.h"
#include "DataToSave.h"
#include "SpiritChecki.h"

namespace life {
namespace {

using DefaultNamespace::Score;

/// What the menu's "continue" leaves: the record from the file, `Continuing` set and saved.
void continueFrom(const std::string& file, const std::filesystem::path& save) {
    std::ofstream(save) << file;
    GoMain::Apply(DataToSave::FromJson(file));
    Score::Continuing = true;
}

// The level's first frame after "continue": she is back 20 units above where she left, the
// restart point is there, the spirit stands there, a fragment already taken is gone and the
// file no longer says "continuing", so a later reload of the level does not continue again.
TEST_F(LifeWorld, AContinuedLevelPutsHerBackWithTheSpiritWhereSheResumes) {
    continueFrom(R"({"location": {"x": 3, "y": 4}, "CurrentLevel": 3, "NewPlayer": false,
                     "Hearts": 1, "currentFragments": 1, "Continuing": true})",
                 savePath());
    level();
    auto& where = yuri->addComponent<Where>();
    run(1);
    ASSERT_EQ(where.seen.size(), 1u);
    EXPECT_EQ(where.seen[0], dw::Vec3(3.0f, 24.0f, 0.0f));
    EXPECT_EQ(Score::checkpointPosition, dw::Vec2(3.0f, 4.0f));
    EXPECT_EQ(life->Heartamount, 3);
    EXPECT_EQ(hearts(), "###");
    EXPECT_FALSE(Score::Continuing);
    EXPECT_EQ(saved()["Continuing"], false);
    run(1);
    EXPECT_EQ(scene->find("fragment"), nullptr);
    const dw::Object* spirit = scene->findWithTag("spirit checki");
    EXPECT_TRUE(spirit->getComponent<SpiritChecki>()->shown());
    EXPECT_EQ(spirit->parent(), nullptr);
    EXPECT_NEAR(spirit->transform().position().x, 3.0f, 1.0f);
}

// A saved (0, 0) is not put back, but the restart still puts her 20 above it.
TEST_F(LifeWorld, ASavedOriginIsSkippedButTheRestartPutsHerAboveIt) {
    continueFrom(R"({"location": {"x": 0, "y": 0}, "CurrentLevel": 3, "NewPlayer": false})",
                 savePath());
    level();
    auto& where = yuri->addComponent<Where>();
    run(1);
    ASSERT_EQ(where.seen.size(), 1u);
    EXPECT_EQ(where.seen[0], dw::Vec3(0.0f, 20.0f, 0.0f));
    EXPECT_EQ(scene->find("fragment") != nullptr, true) << "no fragment taken yet";
}

// "m": her place, her running hearts, the level and NewPlayer false go to the file, the spirit
// stays where she left, and the main menu loads.
TEST_F(LifeWorld, TheMainMenuKeySavesWhereSheStandsAndLeaves) {
    loader.install();
    level(R"(, {"prefab": "Thorns", "position": [400, 30]})");
    run(2);
    standAt(400.0f, 32.0f, 6);
    standAt(1000.0f, 0.0f, 60);
    press("m");
    run(2);
    const auto file = saved();
    EXPECT_EQ(file["NewPlayer"], false);
    EXPECT_EQ(file["CurrentLevel"], 3);
    EXPECT_EQ(file["Hearts"], 2);
    EXPECT_NEAR(file["location"]["x"].get<float>(), 1000.0f, 1.0f);
    EXPECT_EQ(engine.scenes().active().buildIndex(), 0);
}

} // namespace
} // namespace life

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
    continueFrom(R"({"location": {"x": 3, "y": 90}, "CurrentLevel": 3, "NewPlayer": false,
                     "Hearts": 1, "currentFragments": 1, "Continuing": true})",
                 savePath());
    level();
    auto& where = yuri->addComponent<Where>();
    run(1);
    ASSERT_EQ(where.seen.size(), 1u);
    EXPECT_EQ(where.seen[0], dw::Vec3(3.0f, 110.0f, 0.0f));
    EXPECT_EQ(Score::checkpointPosition, dw::Vec2(3.0f, 90.0f));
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

struct NoPlace {
    const char* location;
    int level;
    bool told;
};

class NoPlaceToStand : public LifeWorld, public ::testing::WithParamInterface<NoPlace> {};

// A save with no place in the level (a level end's, which names the next level only, or one of
// another level), or with a place she cannot stand in (in the floor, far outside, not a number
// Box2D could take), continues at the level's first checkpoint, and she stands there; only a
// named place that is no place is told, once.
TEST_P(NoPlaceToStand, AContinueStartsAtTheFirstCheckpoint) {
    const NoPlace& c = GetParam();
    continueFrom(std::string(R"({"NewPlayer": false, "CurrentLevel": )") + std::to_string(c.level) +
                     R"(, "location": )" + c.location + "}",
                 savePath());
    level();
    auto& where = yuri->addComponent<Where>();
    ::testing::internal::CaptureStderr();
    run(1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(where.seen.size(), 1u);
    EXPECT_EQ(where.seen[0], dw::Vec3(-300.0f, 100.0f, 0.0f));
    EXPECT_EQ(Score::checkpointPosition, dw::Vec2(-300.0f, 80.0f));
    EXPECT_EQ(saved()["location"]["x"], -300.0f);
    const std::size_t told = err.find("no place to stand");
    EXPECT_EQ(told != std::string::npos, c.told) << err;
    EXPECT_EQ(told, err.rfind("no place to stand")) << "told more than once: " << err;
    run(60);
    EXPECT_NEAR(yuri->transform().position().y, 87.5f, 1.0f) << "she stands on the floor";
}

INSTANTIATE_TEST_SUITE_P(, NoPlaceToStand,
                         ::testing::Values(NoPlace{R"({"x": 0, "y": 0})", 3, false},
                                           NoPlace{R"({"x": 3, "y": 90})", 4, false},
                                           NoPlace{R"({"x": 3, "y": -40})", 3, true},
                                           NoPlace{R"({"x": 2e6, "y": 90})", 3, true},
                                           NoPlace{R"({"x": 3, "y": -1e30})", 3, true},
                                           NoPlace{R"({"x": 3.4e38, "y": -3.4e38})", 3, true}));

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

#include "LevelFixture.h"

#include "PlayerLife.h"

#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The committed play of Level 1 to the full (tests/fixtures/levels/level1_complete.steps): every
// drop and the fragment, one injury, one death in the tar and the restart at the last checkpoint,
// every web torn and every spider knocked down in the tunnel, the level end into "Level 2", then
// "escape". The save file it leaves holds the whole of it.
TEST(Level1Complete, EveryDropTheFragmentOneInjuryOneDeathAndTheSaveHoldsThem) {
    const auto data = levels::freshFolder("complete");
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level1_complete.input", data);
    game.engine.scenes().loadNow("Level 1");
    int injuries = 0;
    int deaths = 0;
    int lastHearts = 3;
    bool wasDying = false;
    std::string trace;
    dw::Vec3 last;
    game.runToQuit(60 * 60, [&](std::uint64_t n) {
        dw::Object* yuri = game.engine.scenes().active().findWithTag("Player");
        last = yuri->transform().position();
        const PlayerLife* life = yuri->getComponent<PlayerLife>();
        if (life->dying() && !wasDying) {
            ++deaths;
            trace += "death at frame " + std::to_string(n) + "\n";
        } else if (!life->dying() && life->Heartamount < lastHearts) {
            ++injuries;
            trace += "injury at frame " + std::to_string(n) + "\n";
        }
        wasDying = life->dying();
        lastHearts = life->Heartamount;
    });
    ASSERT_TRUE(game.engine.quitRequested()) << "escape never quit the game";
    EXPECT_EQ(injuries, 1) << trace;
    EXPECT_EQ(deaths, 1) << trace;

    const dw::Json saved = levels::readJson(data / "SaveData.json");
    dw::Json all = dw::Json::array();
    for (int id = 1001; id <= 1014; ++id) {
        all.push_back(id);
    }
    EXPECT_EQ(saved.at("Collectibles"), all);
    EXPECT_EQ(saved.at("currentCollectibleAmount"), 14);
    EXPECT_EQ(saved.at("currentFragments"), 1);
    const auto series = [](int first, int last) {
        dw::Json ids = dw::Json::array();
        for (int id = first; id <= last; ++id) {
            ids.push_back(id);
        }
        return ids;
    };
    EXPECT_EQ(saved.at("Spiders"), series(1001, 1003));
    EXPECT_EQ(saved.at("SpiderWebs"), series(1001, 1008));
    EXPECT_EQ(saved.at("FinishedDialogues"), dw::Json::array({3}));
    EXPECT_EQ(saved.at("NewPlayer"), false);
    // The level end took her on to "Level 2", where she left the game.
    EXPECT_EQ(game.engine.scenes().active().name(), "Level 2");
    EXPECT_EQ(saved.at("CurrentLevel"), 4);
    EXPECT_EQ(saved.at("Hearts"), 3);
    // Where she stood when she left: that is where "continue" brings her.
    EXPECT_NEAR(saved.at("location").at("x").get<float>(), last.x, 20.0f);
    EXPECT_NEAR(saved.at("location").at("y").get<float>(), last.y, 10.0f);
    std::filesystem::remove_all(data);
}

} // namespace

namespace {

// The shaft in the lower hall starts the level over: the scene loads again, the drops she took
// stay taken (and hidden), and she wakes at the start with the first checkpoint lit.
TEST(Level1Shaft, FallingInStartsTheLevelOverAndKeepsWhatWasTaken) {
    const auto data = levels::freshFolder("shaft");
    const auto script = data / "none.input";
    std::ofstream(script) << "600 quit\n";
    levels::GameRun game(script, data);
    dw::Scene* scene = &game.engine.scenes().loadNow("Level 1");
    game.engine.run(5);
    ASSERT_NE(scene->findPath("Level/objects/drop 12"), nullptr);
    DefaultNamespace::Score::Collectibles.insert(1012);
    dw::Object* yuri = scene->findWithTag("Player");
    const dw::Object* shaft = scene->findPath("Level/objects/shaft");
    yuri->transform().setPosition(shaft->transform().position() + dw::Vec3(0.0f, 300.0f, 0.0f));
    game.engine.run(60);
    scene = &game.engine.scenes().active();
    ASSERT_EQ(scene->name(), "Level 1");
    yuri = scene->findWithTag("Player");
    EXPECT_NEAR(yuri->transform().position().x, 1800.0f, 40.0f) << "not back at the start";
    EXPECT_TRUE(DefaultNamespace::Score::Collectibles.contains(1012));
    game.engine.run(2);
    EXPECT_FALSE(
        scene->findPath("Level/objects/drop 12")->getComponent<dw::SpriteRenderer>()->enabled());
    EXPECT_EQ(DefaultNamespace::Score::checkpointPosition,
              scene->find("checkpoint 1")->transform().position().xy());
    std::filesystem::remove_all(data);
}

} // namespace

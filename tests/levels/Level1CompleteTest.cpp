#include "LevelFixture.h"

#include "PlayerLife.h"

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

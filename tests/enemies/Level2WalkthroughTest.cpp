#include "Autopilot.h"
#include "levels/LevelFixture.h"

#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The pilot walks the level as a careful player and reaches its end; what it pressed is the
// committed walk. DEWFALL_WRITE_REPLAYS=1 writes it over the committed one.
TEST(Level2Walkthrough, ACarefulPlayerClearsTheLevel) {
    const auto data = levels::freshFolder("enemies-level2-pilot");
    const auto idle = data / "idle.input";
    std::ofstream(idle) << "# nothing\n";
    levels::GameRun game(idle, data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 2");
    const float goal = scene.findPath("Level/objects/level end")->transform().position().x + 60.0f;
    auto pilot = std::make_unique<enemies::Autopilot>(enemies::walkBrain("Level 2", goal), 30);
    enemies::Autopilot* recorder = pilot.get();
    game.engine.findSystem<dw::Input>()->setSource(std::move(pilot));
    // Until the level end takes her on to the next scene.
    std::uint64_t frames = 0;
    while (frames < 60 * 60 * 8 && game.engine.scenes().active().name() == "Level 2") {
        game.engine.step();
        ++frames;
    }
    ASSERT_EQ(game.engine.scenes().active().name(), "Level 3") << "after " << frames << " frames";
    const auto out =
        std::getenv("DEWFALL_WRITE_REPLAYS") != nullptr
            ? std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level2_walkthrough.input"
            : data / "level2_walkthrough.input";
    recorder->write(out.string(), "Level 2, walked by tests/enemies/Level2WalkthroughTest.cpp",
                    frames + 60);
    std::filesystem::remove_all(data);
}

// The committed walk: every web on the way torn, the kills and webs saved, the fragment taken
// and the level end passed.
TEST(Level2Walkthrough, TearsEveryWebOnTheWayToTheTunnel) {
    const auto data = levels::freshFolder("enemies-level2");
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level2_walkthrough.input", data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 2");
    dw::Object* yuri = scene.findWithTag("Player");
    ASSERT_NE(yuri, nullptr);
    std::string trace;
    int hearts = 3;
    bool left = false;
    game.runToQuit(60 * 120, [&](std::uint64_t n) {
        if (left || game.engine.scenes().active().name() != "Level 2") {
            left = true;
            return;
        }
        if (DefaultNamespace::Score::Hearts != hearts) {
            hearts = DefaultNamespace::Score::Hearts;
            trace += "frame " + std::to_string(n) + ": hearts " + std::to_string(hearts) +
                     " at x " + std::to_string(static_cast<int>(yuri->transform().position().x));
            trace += "\n";
        }
        if (n % 30 == 0) {
            const dw::Vec3 p = yuri->transform().position();
            trace += "frame " + std::to_string(n) + ": (" + std::to_string(static_cast<int>(p.x)) +
                     ", " + std::to_string(static_cast<int>(p.y)) + ") webs " +
                     std::to_string(DefaultNamespace::Score::SpiderWebs.size()) + " spiders " +
                     std::to_string(DefaultNamespace::Score::Spiders.size());
            trace += "\n";
        }
    });
    ASSERT_TRUE(game.engine.quitRequested());
    EXPECT_TRUE(left) << trace;
    EXPECT_EQ(game.engine.scenes().active().name(), "Level 3");
    // Level 2's own webs: the script runs on for a moment in "Level 3", whose first web is near.
    const auto level2 = [](std::int64_t id) { return id / 1000 == 2; };
    EXPECT_EQ(std::count_if(DefaultNamespace::Score::SpiderWebs.begin(),
                            DefaultNamespace::Score::SpiderWebs.end(), level2),
              15)
        << trace;
    const dw::Json saved = levels::readJson(data / "SaveData.json");
    const auto& savedWebs = saved.at("SpiderWebs");
    EXPECT_EQ(std::count_if(savedWebs.begin(), savedWebs.end(),
                            [&](const dw::Json& id) { return level2(id.get<std::int64_t>()); }),
              15);
    EXPECT_EQ(DefaultNamespace::Score::currentFragments, 1);
    EXPECT_EQ(DefaultNamespace::Score::CurrentLevel, 5);
    std::filesystem::remove_all(data);
}

} // namespace

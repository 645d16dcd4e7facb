#include "Autopilot.h"
#include "levels/LevelFixture.h"

#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

std::filesystem::path freshFolder(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("dewfall-enemies-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pilot walks the level as a careful player and reaches its end; what it pressed is the
// committed walk. DEWFALL_WRITE_REPLAYS=1 writes it over the committed one.
TEST(Level2Walkthrough, ACarefulPlayerClearsTheLevel) {
    const auto data = freshFolder("level2-pilot");
    const auto idle = data / "idle.input";
    std::ofstream(idle) << "# nothing\n";
    levels::GameRun game(idle, data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 2");
    const float goal = scene.findPath("Level/objects/level end")->transform().position().x + 60.0f;
    auto pilot = std::make_unique<enemies::Autopilot>(enemies::walkBrain(scene, goal), 30);
    enemies::Autopilot* recorder = pilot.get();
    game.engine.findSystem<dw::Input>()->setSource(std::move(pilot));
    dw::Object* yuri = scene.findWithTag("Player");
    std::uint64_t frames = 0;
    while (frames < 60 * 60 * 8 && yuri->transform().position().x < goal) {
        game.engine.step();
        ++frames;
    }
    ASSERT_GE(yuri->transform().position().x, goal) << "after " << frames << " frames";
    const auto out =
        std::getenv("DEWFALL_WRITE_REPLAYS") != nullptr
            ? std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level2_walkthrough.input"
            : data / "level2_walkthrough.input";
    recorder->write(out.string(), "Level 2, walked by tests/enemies/Level2WalkthroughTest.cpp",
                    frames + 60);
    std::filesystem::remove_all(data);
}

// The committed walk: every web on the way torn, the kills and webs saved, she at the tunnel.
TEST(Level2Walkthrough, TearsEveryWebOnTheWayToTheTunnel) {
    const auto data = freshFolder("level2");
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level2_walkthrough.input", data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 2");
    dw::Object* yuri = scene.findWithTag("Player");
    ASSERT_NE(yuri, nullptr);
    const dw::Object* end = scene.findPath("Level/objects/level end");
    ASSERT_NE(end, nullptr);
    std::string trace;
    int hearts = 3;
    game.runToQuit(60 * 120, [&](std::uint64_t n) {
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
    EXPECT_GT(yuri->transform().position().x, end->transform().position().x) << trace;
    EXPECT_EQ(DefaultNamespace::Score::SpiderWebs.size(), 15u) << trace;
    const dw::Json saved = dw::Json::parse(readFile(data / "SaveData.json"));
    EXPECT_EQ(saved.at("SpiderWebs").size(), 15u);
    std::filesystem::remove_all(data);
}

} // namespace

#include "levels/LevelFixture.h"

#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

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

// The committed walk (tools/replays/level2.py): she runs and swings her way through every web
// and past every spider and rockfall to the tunnel at the end.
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
    game.runToQuit(60 * 120, [&](std::uint64_t n) {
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

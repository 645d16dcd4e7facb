#include "Autopilot.h"
#include "levels/LevelFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace enemies {
namespace {

using DefaultNamespace::Score;

constexpr int kFight = 10;
constexpr std::uint64_t kFiveMinutes = 60 * 60 * 5;

std::filesystem::path freshFolder(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("dewfall-fight-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

std::filesystem::path committed(const std::string& name) {
    return std::filesystem::path(DW_TEST_FIXTURES) / "levels" / name;
}

float exitOf(dw::Scene& scene) {
    return scene.findPath("Level/objects/level end")->transform().position().x;
}

// The pilot plays the fight as a player would and wins it inside five minutes; what it
// pressed is a replay. DEWFALL_WRITE_REPLAYS=1 writes it over the committed one.
TEST(Fight, APlayerWhoKeepsJustWithinReachBeatsTheBossWithTheKeyboard) {
    const auto data = freshFolder("pilot");
    const auto idle = data / "idle.input";
    std::ofstream(idle) << "# nothing\n";
    levels::GameRun game(idle, data);
    dw::Scene& scene = game.engine.scenes().loadNow("Fight");
    ASSERT_EQ(scene.buildIndex(), kFight);
    auto pilot = std::make_unique<Autopilot>(fightBrain(scene, exitOf(scene) + 100.0f), 30);
    Autopilot* recorder = pilot.get();
    game.engine.findSystem<dw::Input>()->setSource(std::move(pilot));
    std::uint64_t frames = 0;
    std::uint64_t wonAt = 0;
    while (frames < kFiveMinutes && (wonAt == 0 || frames < wonAt + 240)) {
        game.engine.step();
        ++frames;
        if (wonAt == 0 && Score::IsDefeated) {
            wonAt = frames;
        }
    }
    ASSERT_NE(wonAt, 0u) << "the boss still stands after five minutes";

    const auto out = std::getenv("DEWFALL_WRITE_REPLAYS") != nullptr
                         ? committed("fight_keyboard.input")
                         : data / "fight_keyboard.input";
    recorder->write(out.string(), "Fight, won with the keyboard by tests/enemies/FightTest.cpp",
                    frames);
    std::filesystem::remove_all(data);
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Fight, TheCommittedKeyboardReplayFellsTheBossAndOpensTheWayOut) {
    const auto data = freshFolder("replay");
    levels::GameRun game(committed("fight_keyboard.input"), data);
    dw::Scene& scene = game.engine.scenes().loadNow("Fight");
    const dw::ObjectRef boss = scene.findPath("Level/objects/boss spider")->ref();
    const dw::ObjectRef web = scene.findPath("Level/objects/web")->ref();
    const float exitX = exitOf(scene);
    bool threatened = false;
    int sawParts = 5;
    game.runToQuit(kFiveMinutes + 600, [&](std::uint64_t) {
        if (dw::Object* b = boss.get()) {
            threatened = threatened || b->getComponent<EmmaMovement>()->currentState ==
                                           EmmaMovement::State::threaten;
        }
        int parts = 0;
        for (int k = 1; k <= 5; ++k) {
            parts += scene.findPath("Boss Health/parts/part " + std::to_string(k)) != nullptr;
        }
        // Never more than one part in one frame: one swing, one part.
        EXPECT_GE(parts, sawParts - 1);
        sawParts = parts;
    });
    EXPECT_TRUE(threatened);
    EXPECT_EQ(sawParts, 0);
    EXPECT_TRUE(boss.isDestroyed());
    EXPECT_TRUE(web.isDestroyed());
    EXPECT_TRUE(Score::BossHealthDown);
    EXPECT_TRUE(Score::IsDefeated);
    // Out through where the web was.
    EXPECT_GT(scene.findWithTag("Player")->transform().position().x, exitX - 200.0f);
    // The fight leaves no lasting trace of its spiders: the boss and its sidekicks come back on
    // any later visit, and its great web is not a web with an identifier.
    const dw::Json saved = dw::Json::parse(readFile(data / "SaveData.json"));
    EXPECT_TRUE(saved.at("Spiders").empty()) << saved.dump();
    EXPECT_TRUE(saved.at("SpiderWebs").empty()) << saved.dump();
    std::filesystem::remove_all(data);
}

} // namespace
} // namespace enemies

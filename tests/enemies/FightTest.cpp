#include "Autopilot.h"
#include "BossSpiderMovement.h"
#include "PlayerLife.h"
#include "levels/LevelFixture.h"

#include "engine/camera/FollowCamera.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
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

/// Counts what a fight asked of her: the boss's strikes and the hearts she lost.
struct FightLog {
    int runs = 0;
    int heartsLost = 0;
    int deaths = 0;
    bool threatening = false;
    int hearts = 3;

    void watch(dw::Scene& scene) {
        if (dw::Object* boss = scene.findPath("Level/objects/boss spider")) {
            const bool now =
                boss->getComponent<EmmaMovement>()->currentState == EmmaMovement::State::threaten;
            runs += now && !threatening ? 1 : 0;
            threatening = now;
        }
        if (dw::Object* me = scene.findWithTag("Player")) {
            const int h = me->getComponent<PlayerLife>()->Heartamount;
            heartsLost += std::max(0, hearts - h);
            deaths += h <= 0 && hearts > 0 ? 1 : 0;
            hearts = h;
        }
    }
};

struct Hands {
    const char* name;
    Autopilot::Hands hands;
    const char* replay;
    bool novice = false;
};

class FightPilot : public ::testing::TestWithParam<Hands> {};

// The pilot plays the fight as a player would and wins it inside five minutes; what it
// pressed (or touched) is a replay. DEWFALL_WRITE_REPLAYS=1 writes it over the committed one.
TEST_P(FightPilot, KeepingJustWithinReachBeatsTheBoss) {
    const auto data = freshFolder(std::string("pilot-") + GetParam().name);
    const auto idle = data / "idle.input";
    std::ofstream(idle) << "# nothing\n";
    levels::GameRun game(idle, data);
    dw::Scene& scene = game.engine.scenes().loadNow("Fight");
    ASSERT_EQ(scene.buildIndex(), kFight);
    auto pilot = std::make_unique<Autopilot>(fightBrain(exitOf(scene) + 100.0f, GetParam().novice),
                                             30, GetParam().hands);
    Autopilot* recorder = pilot.get();
    game.engine.findSystem<dw::Input>()->setSource(std::move(pilot));
    std::uint64_t frames = 0;
    std::uint64_t wonAt = 0;
    FightLog fight;
    // Until the way out takes her on to the ending.
    while (frames < kFiveMinutes + 600 && game.engine.scenes().active().name() == "Fight") {
        game.engine.step();
        ++frames;
        if (wonAt == 0 && Score::IsDefeated) {
            wonAt = frames;
        }
        if (wonAt == 0) {
            fight.watch(scene);
        }
    }
    ASSERT_NE(wonAt, 0u) << "the boss still stands after five minutes";
    EXPECT_LT(wonAt, kFiveMinutes);
    std::cout << GetParam().name << ": won in " << static_cast<double>(wonAt) / 60.0 << " s, "
              << fight.runs << " strikes, " << fight.heartsLost << " hearts lost, " << fight.deaths
              << " deaths\n";
    EXPECT_EQ(game.engine.scenes().active().name(), "Ending");
    const bool keep = std::getenv("DEWFALL_WRITE_REPLAYS") != nullptr && !GetParam().novice;
    const auto out = keep ? committed(GetParam().replay) : data / GetParam().replay;
    recorder->write(out.string(),
                    std::string("Fight, won by tests/enemies/FightTest.cpp with ") +
                        GetParam().name,
                    frames + 30);
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    Fight, FightPilot,
    ::testing::Values(Hands{"keyboard", Autopilot::Hands::Keyboard, "fight_keyboard.input"},
                      Hands{"touch", Autopilot::Hands::Touch, "fight_touch.input"},
                      // Slow to react, but the fight is still hers within five minutes.
                      Hands{"novice", Autopilot::Hands::Keyboard, "fight_novice.input", true}),
    [](const auto& info) { return std::string(info.param.name); });

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// From the door, where she comes in, the camera keeps the boss in sight beside her, and while it
// dives the spot it will strike: she never waits for it to appear.
TEST(FightCamera, FramesTheBossAndTheSpotItWillStrike) {
    const auto data = freshFolder("camera");
    const auto idle = data / "idle.input";
    std::ofstream(idle) << "# nothing\n";
    levels::GameRun game(idle, data);
    dw::Scene& scene = game.engine.scenes().loadNow("Fight");
    const dw::Object* camera = scene.findWithTag("MainCamera");
    const dw::Object* boss = scene.findPath("Level/objects/boss spider");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(boss, nullptr);
    const auto* follow = camera->getComponent<dw::FollowCamera>();
    const auto* run = boss->getComponent<EmmaMovement>();
    const float half = follow->orthographicSize * follow->aspect;
    int dives = 0;
    int runFrames = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        game.engine.step();
        if (frame < 90) {
            continue;
        }
        const float x = camera->transform().position().x;
        const float bossX = boss->transform().position().x;
        ASSERT_LT(std::abs(bossX - x), half) << "frame " << frame << ": the boss is off the screen";
        // The camera glides: it has a moment to turn to the spot once the boss sets off.
        runFrames = run->enabled() ? runFrames + 1 : 0;
        if (runFrames > 30 && run->target() != nullptr) {
            ++dives;
            ASSERT_LT(std::abs(run->target()->transform().position().x - x), half)
                << "frame " << frame << ": the spot it dives to is off the screen";
        }
    }
    EXPECT_GT(dives, 0);
    std::filesystem::remove_all(data);
}

class FightReplay : public ::testing::TestWithParam<Hands> {};

TEST_P(FightReplay, FellsTheBossAndOpensTheWayOut) {
    const auto data = freshFolder(std::string("replay-") + GetParam().name);
    levels::GameRun game(committed(GetParam().replay), data);
    dw::Scene& scene = game.engine.scenes().loadNow("Fight");
    const dw::ObjectRef boss = scene.findPath("Level/objects/boss spider")->ref();
    const dw::ObjectRef web = scene.findPath("Level/objects/web")->ref();
    FightLog fight;
    int sawParts = 5;
    bool bossFellHere = false;
    bool webGoneHere = false;
    bool healthDown = false;
    bool defeated = false;
    dw::Json savedAtTheFall;
    bool left = false;
    game.runToQuit(kFiveMinutes + 1200, [&](std::uint64_t) {
        if (left || game.engine.scenes().active().name() != "Fight") {
            left = true;
            return;
        }
        bossFellHere = boss.isDestroyed();
        webGoneHere = web.isDestroyed();
        healthDown = Score::BossHealthDown;
        if (Score::IsDefeated && !defeated) {
            savedAtTheFall = dw::Json::parse(readFile(data / "SaveData.json"));
        }
        defeated = Score::IsDefeated;
        if (!defeated) {
            fight.watch(scene);
        }
        int parts = 0;
        for (int k = 1; k <= 5; ++k) {
            parts += scene.findPath("Boss Health/parts/part " + std::to_string(k)) != nullptr;
        }
        // Never more than one part in one frame: one swing, one part.
        EXPECT_GE(parts, sawParts - 1);
        sawParts = parts;
    });
    // Down from its web only to strike, the boss takes more than one visit to fell.
    EXPECT_GE(fight.runs, 2);
    EXPECT_EQ(sawParts, 0);
    EXPECT_TRUE(bossFellHere);
    EXPECT_TRUE(webGoneHere);
    EXPECT_TRUE(healthDown);
    EXPECT_TRUE(defeated);
    // Out through where the web was, on to the ending.
    EXPECT_TRUE(left);
    EXPECT_EQ(game.engine.scenes().active().name(), "Ending");
    // The fight leaves no lasting trace of its spiders: the boss and its sidekicks come back on
    // any later visit, and its great web is not a web with an identifier. The file then is the
    // one the fight's checkpoint wrote.
    ASSERT_TRUE(savedAtTheFall.is_object());
    EXPECT_TRUE(savedAtTheFall.at("Spiders").empty()) << savedAtTheFall.dump();
    EXPECT_TRUE(savedAtTheFall.at("SpiderWebs").empty()) << savedAtTheFall.dump();
    EXPECT_EQ(savedAtTheFall.at("Hearts"), 3);
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    Fight, FightReplay,
    ::testing::Values(Hands{"keyboard", Autopilot::Hands::Keyboard, "fight_keyboard.input"},
                      Hands{"touch", Autopilot::Hands::Touch, "fight_touch.input"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace enemies

#include "Courses.h"
#include "LevelFixture.h"
#include "LevelPilot.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>

#include <unistd.h>

namespace {

using DefaultNamespace::Score;

struct Walk {
    const char* level;
    int number;
    const char* script;
    const char* next;
    /// What the pilot is told: where it jumps on purpose (a fragment up high, a crate, a spider
    /// it need not meet), the levers and rides.
    levels::Course course;
    bool swingAlways;
    int drops, webs, spiders;
    bool fragment, dialogue;
};

const Walk kWalks[] = {
    {"Level 3", 3, "level3_walkthrough.input", "Level 4", levels::level3Course(), false, 25, 18, 9,
     true, false},
    {"Level 4", 4, "level4_walkthrough.input", "Level 5", levels::level4Course(), false, 35, 20, 10,
     true, false},
    {"Level 5", 5, "level5_walkthrough.input", "Level 6", levels::level5Course(), false, 26, 22, 12,
     true, false},
    {"Level 6", 6, "level6_walkthrough.input", "Level 7", levels::level6Course(), true, 4, 15, 8,
     true, false},
    {"Level 7", 7, "level7_walkthrough.input", "Fight", levels::level7Course(), false, 0, 10, 5,
     false, true},
};

/// The level's own identifiers in a saved list (the next level may add its first ones).
std::set<std::int64_t> ofLevel(const dw::Json& list, int level) {
    std::set<std::int64_t> out;
    for (const dw::Json& id : list) {
        if (id.get<std::int64_t>() / 1000 == level) {
            out.insert(id.get<std::int64_t>());
        }
    }
    return out;
}

std::set<std::int64_t> range(int level, int count) {
    std::set<std::int64_t> out;
    for (int i = 1; i <= count; ++i) {
        out.insert(level * 1000 + i);
    }
    return out;
}

class LevelWalkthrough : public ::testing::TestWithParam<Walk> {};

// Each committed walk starts at the level's first checkpoint and ends at its level end, taking
// every drop and the fragment, tearing every web and knocking down the spiders it meets (it
// turns on one close behind and waits for one coming down its thread, as the whole game's run
// does); the level end leads to the next scene and the save holds what was done.
TEST_P(LevelWalkthrough, FromTheFirstCheckpointToTheLevelEnd) {
    const Walk& w = GetParam();
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-walk-" + std::to_string(::getpid()) + "-" + w.script);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const auto script = std::filesystem::path(DW_TEST_FIXTURES) / "levels" / w.script;
    const bool record = std::getenv("DEWFALL_RECORD_WALKS") != nullptr;
    levels::GameRun game(record ? std::filesystem::path(DW_TEST_FIXTURES) / "levels" /
                                      "level1_walkthrough.input"
                                : script,
                         data);
    levels::LevelPilot* pilot = nullptr;
    if (record) {
        auto p = std::make_unique<levels::LevelPilot>(game.engine, w.level, w.course, w.swingAlways,
                                                      true);
        pilot = p.get();
        game.engine.system<dw::Input>().setSource(std::move(p));
    }
    game.engine.scenes().loadNow(w.level);
    std::string trace;
    bool faded = false;
    std::uint64_t frames = 0;
    while (frames < 60 * 300 && !game.engine.quitRequested() && !(pilot && pilot->done())) {
        game.engine.step();
        ++frames;
        const DialogManager* dm = DialogManager::Instance.get();
        faded = faded || (dm != nullptr && dm->fadeAnimator &&
                          dm->fadeAnimator->getBool(DialogManager::Fade1));
        const dw::Object* me = game.engine.scenes().active().findWithTag("Player");
        if (frames % (record ? 10 : 60) == 0 && me != nullptr) {
            const dw::Vec3 p = me->transform().position();
            trace += std::to_string(frames) + ": " + game.engine.scenes().active().name() + " " +
                     std::to_string(static_cast<int>(p.x)) + ", " +
                     std::to_string(static_cast<int>(p.y)) + " hearts " +
                     std::to_string(Score::Hearts) + "\n";
        }
    }
    if (pilot != nullptr) {
        pilot->write(script.string(), std::string("Recorded by LevelPilot (tests/levels): ") +
                                          w.level + " from the first checkpoint to the level end");
        std::cout << trace;
    }
    ASSERT_TRUE(record || game.engine.quitRequested()) << trace;
    EXPECT_EQ(game.engine.scenes().active().name(), w.next) << trace;
    EXPECT_EQ(Score::CurrentLevel, game.engine.scenes().buildIndexOf(w.next));
    EXPECT_EQ(faded, w.dialogue) << "the talk's fade";

    std::ifstream in(data / "SaveData.json");
    const dw::Json saved = dw::Json::parse(in);
    EXPECT_EQ(ofLevel(saved.at("Collectibles"), w.number), range(w.number, w.drops)) << trace;
    EXPECT_EQ(ofLevel(saved.at("SpiderWebs"), w.number), range(w.number, w.webs)) << trace;
    EXPECT_EQ(ofLevel(saved.at("Spiders"), w.number).size(), static_cast<std::size_t>(w.spiders))
        << trace;
    EXPECT_EQ(saved.at("currentFragments").get<int>(), w.fragment ? 1 : 0);
    const bool talked = saved.at("FinishedDialogues").dump().find(std::to_string(w.number + 2)) !=
                        std::string::npos;
    EXPECT_EQ(talked, w.dialogue);
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(, LevelWalkthrough, ::testing::ValuesIn(kWalks), [](const auto& info) {
    return "Level" + std::to_string(info.param.number);
});

} // namespace

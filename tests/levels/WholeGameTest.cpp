/*
 * Plays the game from the main menu to the end menu in one engine and checks the result against a
 * table of what each level should yield. Normally a committed input script drives the run. With
 * DEWFALL_RECORD_WALKS set, one player per scene drives it instead and the script is written anew
 * from their input. Both modes share the same frame loop, which gathers the scenes visited, a copy
 * of the save file after each scene and the texts of the ending. The checks run only once the loop
 * is over, so they read these copies and not the live scenes.
 */
#include "Courses.h"
#include "GamePilot.h"
#include "LevelFixture.h"
#include "LevelPilot.h"
#include "SetStats.h"
#include "enemies/Autopilot.h"

#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>

#include <unistd.h>

namespace {

using DefaultNamespace::Score;

std::string fixture(const std::string& name) {
    return std::string(DW_TEST_FIXTURES) + "/levels/" + name;
}

/// Who plays which scene when the whole game is recorded again.
std::map<std::string, levels::GamePilot::Player> players(dw::Engine& engine) {
    using levels::GamePilot;
    std::map<std::string, GamePilot::Player> p;
    // "New game" holds the focus; the opening takes any key; the dark talk is read through.
    p["Main Menu"] = GamePilot::script("20 down return\n22 up return\n");
    p["Opening"] = GamePilot::script("40 down x\n42 up x\n");
    std::string talk;
    for (int i = 0; i < 40; ++i) {
        // Forty taps of space, 16 frames apart and held for two: the first goes down at 20 and up
        // at 22, the last down at 644 and up at 646.
        talk += std::to_string(20 + 16 * i) + " down space\n" + std::to_string(22 + 16 * i) +
                " up space\n";
    }
    p["Darkness"] = GamePilot::script(talk);
    p["Level 1"] = GamePilot::scriptFile(fixture("level1_complete.input"));
    // The players are made on demand: this map is filled before the first scene is loaded, so
    // anything that needs the running scene has to wait inside the lambda. The engine is captured
    // by reference and must outlive the map.
    p["Level 2"] = [&engine] {
        return std::make_unique<levels::LevelPilot>(engine, "Level 2", std::vector<float>{}, false,
                                                    true);
    };
    p["Level 3"] = [&engine] {
        return std::make_unique<levels::LevelPilot>(engine, "Level 3", levels::level3Course(),
                                                    false, true);
    };
    p["Level 4"] = [&engine] {
        return std::make_unique<levels::LevelPilot>(engine, "Level 4", levels::level4Course(),
                                                    false, true);
    };
    p["Level 5"] = [&engine] {
        return std::make_unique<levels::LevelPilot>(engine, "Level 5", levels::level5Course(),
                                                    false, true);
    };
    p["Level 6"] = [&engine] {
        return std::make_unique<levels::LevelPilot>(engine, "Level 6", levels::level6Course(), true,
                                                    true);
    };
    p["Level 7"] = [&engine] {
        return std::make_unique<levels::LevelPilot>(engine, "Level 7", levels::level7Course(),
                                                    false, true);
    };
    p["Fight"] = [&engine] {
        // Looked up in the active scene when the player is made, so this works only once the
        // fight's scene is the active one. The target lies 100 units beyond the level end's x.
        const float exit =
            engine.scenes().active().findPath("Level/objects/level end")->transform().position().x;
        return std::make_unique<enemies::Autopilot>(enemies::fightBrain(exit + 100.0f), 30);
    };
    p["Ending"] = GamePilot::script("60 down x\n62 up x\n");
    return p;
}

/// What the run takes in each level: everything, as the levels' counts have it (every drop, web,
/// spider with an identifier and fragment lies on her way).
struct LevelRun {
    const char* scene;
    int drops, webs, spiders;
    bool fragment;
};

// The order matters: level n is read as entry n - 1, and the sums over the rows must match the
// totals checked at the end of the test.
const LevelRun kLevels[] = {
    {"Level 1", 14, 8, 3, true},   {"Level 2", 17, 15, 8, true},  {"Level 3", 25, 18, 9, true},
    {"Level 4", 35, 20, 10, true}, {"Level 5", 26, 22, 12, true}, {"Level 6", 4, 15, 8, true},
    {"Level 7", 0, 10, 5, false},
};

std::size_t ofLevel(const dw::Json& list, int level) {
    std::size_t n = 0;
    for (const dw::Json& id : list) {
        // Integer division leaves an identifier's level: 5001 / 1000 is 5, so it counts for level
        // 5 and no other.
        n += id.get<std::int64_t>() / 1000 == level ? 1 : 0;
    }
    return n;
}

// The committed whole game from the main menu's "New game" to the end menu: after every level
// the save holds the level reached and all it took, the end statistics count the whole run, and
// after them the file holds a new game.
TEST(WholeGame, FromNewGameThroughEveryLevelAndTheFightToTheEndMenu) {
    // The process id keeps test processes running side by side out of each other's saves. Since
    // ids are reused, the folder is also emptied before the run.
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-wholegame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const bool record = std::getenv("DEWFALL_RECORD_WALKS") != nullptr;
    const auto script = fixture("whole_game.input");
    // When recording, the script given here is only a start value: the pilot replaces it as the
    // input source before the first step.
    levels::GameRun game(record ? fixture("level3_wait.input") : script, data);
    levels::GamePilot* pilot = nullptr;
    if (record) {
        auto p = std::make_unique<levels::GamePilot>(game.engine, players(game.engine));
        // Taken before the move, because the input system owns the pilot from then on and the test
        // still needs it to write the script.
        pilot = p.get();
        game.engine.system<dw::Input>().setSource(std::move(p));
    }
    game.engine.scenes().loadNow(0);

    std::vector<std::string> visited{"Main Menu"};
    // The file 30 frames into the next scene, by the scene left: a level's first checkpoint
    // has saved by then.
    std::map<std::string, dw::Json> saveAfter;
    std::string gems, webs, spiders;
    std::string trace;
    std::uint64_t enteredAt = 0;
    std::uint64_t frames = 0;
    // The bound is 72000 frames, 20 minutes at 60 frames a second, so a run that gets stuck still
    // ends and fails with its trace.
    while (frames < 60 * 60 * 20 && !game.engine.quitRequested()) {
        game.engine.step();
        ++frames;
        dw::Scene& scene = game.engine.scenes().active();
        if (scene.name() != visited.back()) {
            trace += std::to_string(frames) + ": " + scene.name() + " drops " +
                     std::to_string(Score::Collectibles.size()) + " webs " +
                     std::to_string(Score::SpiderWebs.size()) + " spiders " +
                     std::to_string(Score::Spiders.size()) + "\n";
            visited.push_back(scene.name());
            enteredAt = frames;
        }
        // Example: with Level 2 entered at frame 5000, the file is read at frame 5030 and kept
        // under "Level 1", the last name but one. A scene left sooner than that gets no entry for
        // the scene before it.
        if (frames == enteredAt + 30) {
            std::ifstream in(data / "SaveData.json");
            if (in) {
                saveAfter[visited[visited.size() - 2]] = dw::Json::parse(in);
            }
        }
        // Tried in each frame of the ending until the text is filled, then not again. The strings
        // are copied because the scene is gone by the time they are checked.
        if (scene.name() == "Ending" && gems.empty()) {
            scene.forEach([&](dw::Object& o) {
                if (const SetStats* s = o.getComponent<SetStats>(); s && s->gemText) {
                    gems = s->gemText->text;
                    webs = s->webText->text;
                    spiders = s->spiderText->text;
                }
            });
        }
        if (record && scene.name() == "End Menu" && frames > enteredAt + 60) {
            break;
        }
    }
    if (pilot != nullptr) {
        pilot->write(script,
                     "Recorded by GamePilot (tests/levels/WholeGameTest.cpp): the whole "
                     "game from New game to the end menu",
                     frames + 1);
        std::cout << trace;
    }
    // A replay has to end by the game quitting, not by running out of frames. A recording leaves
    // through the break above, so for it the scene order below shows whether it got to the end.
    ASSERT_TRUE(record || game.engine.quitRequested()) << trace;
    const std::vector<std::string> order{"Main Menu", "Opening", "Darkness", "Level 1", "Level 2",
                                         "Level 3",   "Level 4", "Level 5",  "Level 6", "Level 7",
                                         "Fight",     "Ending",  "End Menu"};
    ASSERT_EQ(visited, order) << trace;

    std::size_t drops = 0;
    int fragments = 0;
    int allWebs = 0;
    int allSpiders = 0;
    for (int n = 1; n <= 7; ++n) {
        const LevelRun& l = kLevels[n - 1];
        SCOPED_TRACE(l.scene);
        // Drops and fragments are running totals, as the save carries them from level to level:
        // after Level 3 it must hold 14 + 17 + 25 = 56 drops, 25 of them with that level's
        // identifiers.
        drops += l.drops;
        fragments += l.fragment ? 1 : 0;
        allWebs += l.webs;
        allSpiders += l.spiders;
        // Checked first because operator[] would otherwise insert an empty entry, and the at()
        // calls below would throw on it.
        ASSERT_TRUE(saveAfter.contains(l.scene)) << trace;
        const dw::Json& s = saveAfter[l.scene];
        // The save names the next scene by build index: Level 1 is 3, so after it the file must
        // say 4, the index of Level 2.
        EXPECT_EQ(s.at("CurrentLevel").get<int>(), n + 3);
        EXPECT_FALSE(s.at("NewPlayer").get<bool>());
        EXPECT_EQ(s.at("Collectibles").size(), drops);
        EXPECT_EQ(ofLevel(s.at("Collectibles"), n), static_cast<std::size_t>(l.drops));
        EXPECT_EQ(s.at("currentFragments").get<int>(), fragments);
        EXPECT_EQ(ofLevel(s.at("SpiderWebs"), n), static_cast<std::size_t>(l.webs)) << trace;
        EXPECT_EQ(ofLevel(s.at("Spiders"), n), static_cast<std::size_t>(l.spiders)) << trace;
    }
    EXPECT_EQ(drops, 121u);
    EXPECT_EQ(allWebs, 108);
    EXPECT_EQ(allSpiders, 55);
    const auto line = [](int count, int of) {
        return std::to_string(count) + "/" + std::to_string(of) + ": ";
    };
    // Only the front of the text is fixed, here "121/121: ". The next check wants at least one
    // character after it, whatever the title says.
    EXPECT_EQ(gems.substr(0, line(121, 121).size()), line(121, 121)) << gems;
    EXPECT_GT(gems.size(), line(121, 121).size()) << "no title";
    EXPECT_EQ(webs.substr(0, line(108, 108).size()), line(108, 108)) << webs;
    EXPECT_EQ(spiders.substr(0, line(55, 55).size()), line(55, 55)) << spiders;
    // The statistics screen started the file over.
    const dw::Json& after = saveAfter["Fight"];
    // This copy was read 30 frames into the ending, the scene that follows the fight.
    EXPECT_TRUE(after.at("NewPlayer").get<bool>());
    EXPECT_TRUE(after.at("Collectibles").empty());
    EXPECT_TRUE(after.at("Spiders").empty());
    EXPECT_EQ(after.at("currentFragments").get<int>(), 0);
    std::filesystem::remove_all(data);
}

} // namespace

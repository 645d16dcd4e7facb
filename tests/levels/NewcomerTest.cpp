/*
 * Plays each listed level with a scripted pilot whose input passes through NewcomerPilot, and
 * prints one table row per level. An entry of kVisits pairs a starting scene with the scene that
 * counts as finishing it and a function that makes the pilot. The play function loads the scene
 * first, then creates the pilot, and steps the engine until another scene is active or time runs
 * out, counting on the way. Nothing is asserted, so poor play does not fail the test.
 */
#include "Courses.h"
#include "LevelFixture.h"
#include "LevelPilot.h"
#include "NewcomerPilot.h"
#include "enemies/Autopilot.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>

// How a player new to the game fares in each level: the sure pilots' runs handed on late and
// unsteady (NewcomerPilot). What it finds is written down in docs/levels.md, not asserted: run
//   build/tests/levels_tests --gtest_also_run_disabled_tests --gtest_filter='*Newcomer*'
// and it prints a table of deaths, level restarts and minutes per level.

namespace {

using DefaultNamespace::Score;

// The pilot is given as a function rather than ready made because it needs the engine of its own
// run, which play creates.
struct Visit {
    const char* level;
    const char* next;
    std::function<std::unique_ptr<dw::InputSource>(dw::Engine&)> sure;
};

std::unique_ptr<dw::InputSource> walker(dw::Engine& engine, const char* level,
                                        levels::Course course, bool swingAlways = false) {
    return std::make_unique<levels::LevelPilot>(engine, level, std::move(course), swingAlways,
                                                true);
}

const Visit kVisits[] = {
    {"Level 1", "Level 2",
     [](dw::Engine& e) { return walker(e, "Level 1", levels::level1Course()); }},
    {"Level 2", "Level 3", [](dw::Engine& e) { return walker(e, "Level 2", {}); }},
    {"Level 3", "Level 4",
     [](dw::Engine& e) { return walker(e, "Level 3", levels::level3Course()); }},
    {"Level 4", "Level 5",
     [](dw::Engine& e) { return walker(e, "Level 4", levels::level4Course()); }},
    {"Level 5", "Level 6",
     [](dw::Engine& e) { return walker(e, "Level 5", levels::level5Course()); }},
    {"Level 6", "Level 7",
     [](dw::Engine& e) { return walker(e, "Level 6", levels::level6Course(), true); }},
    {"Level 7", "Fight",
     [](dw::Engine& e) { return walker(e, "Level 7", levels::level7Course()); }},
    {"Fight", "Ending",
     [](dw::Engine& e) {
         // Looked up when the pilot is made, so the Fight scene must already be active; play loads
         // it before calling this.
         const float exit =
             e.scenes().active().findPath("Level/objects/level end")->transform().position().x;
         return std::make_unique<enemies::Autopilot>(enemies::fightBrain(exit + 100.0f, true), 0);
     }},
};

struct Outcome {
    int deaths = 0;
    int restarts = 0;
    double minutes = 0.0;
    bool finished = false;
};

Outcome play(const Visit& v) {
    const auto data = levels::freshFolder(std::string("newcomer-") + v.level);
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level1_walkthrough.input", data);
    game.engine.scenes().loadNow(v.level);
    game.engine.system<dw::Input>().setSource(std::make_unique<levels::NewcomerPilot>(
        v.sure(game.engine), std::hash<std::string>{}(v.level)));
    Outcome o;
    int loadsOfTheLevel = 0;
    auto engineLoaded = game.engine.scenes().onLoaded;
    // Added after loadNow, so the first load is not counted and loadsOfTheLevel is the number of
    // restarts. The engine's own handler, if it has one, still runs first.
    game.engine.scenes().onLoaded = [&](dw::Scene& s) {
        if (engineLoaded) {
            engineLoaded(s);
        }
        loadsOfTheLevel += s.name() == v.level ? 1 : 0;
    };
    float lastX = 0.0f;
    int loadsBefore = 0;
    // 54000 frames, 15 minutes at 60 a second; a pilot that gets stuck ends here with finished
    // false.
    const std::uint64_t limit = 60 * 60 * 15;
    std::uint64_t frames = 0;
    while (frames < limit && game.engine.scenes().active().name() == v.level) {
        game.engine.step();
        ++frames;
        // The last heart puts her back at a checkpoint behind her, in the same scene.
        if (const dw::Object* me = game.engine.scenes().active().findWithTag("Player")) {
            const float x = me->transform().position().x;
            // Looks for a move back of more than 400 units in one frame: from 2000, landing at
            // 1500 counts and 1700 does not. When the level was reloaded in the same step the two
            // load counters differ, so that jump goes to restarts instead.
            o.deaths += x < lastX - 400.0f && loadsOfTheLevel == loadsBefore ? 1 : 0;
            if (std::getenv("DEWFALL_NEWCOMER_TRACE") != nullptr && frames % 120 == 0) {
                std::printf("%s %llu: %.0f %.0f\n", v.level,
                            static_cast<unsigned long long>(frames), x,
                            me->transform().position().y);
            }
            lastX = x;
        }
        loadsBefore = loadsOfTheLevel;
    }
    o.restarts = loadsOfTheLevel;
    o.finished = game.engine.scenes().active().name() == std::string(v.next);
    o.minutes = static_cast<double>(frames) / 3600.0;
    // The counting handler holds references to locals that are destroyed before game is, so it
    // must not stay behind in the engine.
    game.engine.scenes().onLoaded = engineLoaded;
    std::filesystem::remove_all(data);
    return o;
}

TEST(Newcomer, DISABLED_PlaysEveryLevel) {
    std::printf(
        "| level | finished | deaths | level restarts | minutes |\n|---|---|---|---|---|\n");
    for (const Visit& v : kVisits) {
        const Outcome o = play(v);
        std::printf("| %s | %s | %d | %d | %.1f |\n", v.level, o.finished ? "yes" : "no", o.deaths,
                    o.restarts, o.minutes);
        std::fflush(stdout);
    }
}

} // namespace

/*
 * Patrol tests that build a walking enemy from JSON text, step it frame by frame and compare what
 * it shows with fixed values. walker() produces the scene text, build() makes the objects, and the
 * tests then read the live components through get() and where(). No event announces an arrival, so
 * the tests watch currentWaypointIndex() and take a change as one. The manager test also reads the
 * counters in Score, which are static and outlast a scene.
 */
#include "EnemyFixture.h"

#include "BossSpiderMovement.h"
#include "EnemyMovement.h"

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace enemies {
namespace {

using DefaultNamespace::Score;

/// An enemy walking at 600 units/s (10 a frame) between points 100 apart: it reaches one every
/// 10 frames.
std::string walker(const std::string& name, const std::string& extra, const std::string& points,
                   bool capsule = true) {
    // The two points are children of "route", so the waypoints resolve as "route/a" and "route/b".
    // The extra text goes in straight after the waypoints array, so when it is not empty it must
    // begin with a comma or the JSON breaks.
    return R"([{"name": "route", "children": )" + points + R"(},
               {"name": ")" +
           name + R"(", "components": [
                 {"type": "SpriteRenderer"},)" +
           (capsule ? R"({"type": "CapsuleCollider2D", "size": [40, 40]},)" : "") +
           R"({"type": "EnemyMovement", "speed": 600, "waypoints": ["route/a", "route/b"])" +
           extra + "}]}]";
}

// Both points share one height. The walker is given no position and starts at 0, which is on b, so
// its first leg of 100 units leads to a.
const char* kLevelPoints =
    R"([{"name": "a", "position": [100, 0]}, {"name": "b", "position": [0, 0]}])";

// One case of the turning test. The extra text is spliced into the EnemyMovement entry.
struct Turns {
    const char* name;
    std::string object;
    std::string extra;
    /// Facing after each of the first four arrivals (true: flipped).
    std::vector<bool> flips;
};

class PatrolTurns : public EnemyFixture, public ::testing::WithParamInterface<Turns> {};

// Here arrivals counts the frames run and serves as a limit, while the real arrivals are the
// entries in seen. Four legs of 10 frames need about 40, well inside the 100.
TEST_P(PatrolTurns, AtEachArrival) {
    build(walker(GetParam().object, GetParam().extra, kLevelPoints));
    auto& sprite = get<dw::SpriteRenderer>(GetParam().object);
    auto& walk = get<EnemyMovement>(GetParam().object);
    std::vector<bool> seen;
    int arrivals = 0;
    int last = walk.currentWaypointIndex();
    while (seen.size() < 4 && arrivals < 100) {
        frames(1);
        ++arrivals;
        // The flip is read in the same frame in which the index moves on, so a turn that came a
        // frame late would be recorded with the old facing.
        if (walk.currentWaypointIndex() != last) {
            last = walk.currentWaypointIndex();
            seen.push_back(sprite.flipX);
        }
    }
    // Comparing whole vectors also checks the length: a walker that made fewer than four arrivals
    // in 100 frames fails here.
    EXPECT_EQ(seen, GetParam().flips);
}

// The plain spider changes its facing at each of the four arrivals. The baby changes only at the
// second and fourth, which gives false, true, true, false.
INSTANTIATE_TEST_SUITE_P(
    Enemies, PatrolTurns,
    ::testing::Values(Turns{"Plain", "spider", "", {true, false, true, false}},
                      Turns{"Baby", "spider", R"(, "isBaby": true)", {false, true, true, false}},
                      Turns{"NeverWhenCanFlipIsOff",
                            "spider",
                            R"(, "canFlip": false)",
                            {false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The leg of 97 is no multiple of the 10 units walked per frame. A walker that took full steps
// would pass the point and stand at 100.
TEST_F(EnemyFixture, APatrolNeverOvershootsAndLandsOnEachWaypoint) {
    build(walker("spider", "",
                 R"([{"name": "a", "position": [97, 0]}, {"name": "b", "position": [0, 0]}])"));
    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        xs.push_back(where("spider").x);
    }
    // 10 a frame, the last step short to land on 97, then back.
    EXPECT_NEAR(xs[8], 90.0f, 1e-3f);
    // The samples start after the first frame, so this is the tenth: nine steps make 90, and the
    // tenth is cut to 7.
    EXPECT_FLOAT_EQ(xs[9], 97.0f);
    EXPECT_NEAR(xs[10], 87.0f, 1e-3f);
    EXPECT_EQ(at("spider").transform().position().z, 0.0f);
}

struct Hanging {
    const char* name;
    std::string object;
    std::string points;
    bool capsuleOn;
};

// The object's name is part of each case, because it decides the outcome along with the heights of
// the points.
class HangingSpiders : public EnemyFixture, public ::testing::WithParamInterface<Hanging> {};

TEST_P(HangingSpiders, LoseTheirCapsuleOnlyWhenTwoPointsDifferInHeight) {
    build(walker(GetParam().object, "", GetParam().points));
    frames(1);
    // The capsule is switched off and not removed, so get() still finds it after one frame.
    EXPECT_EQ(get<dw::CapsuleCollider2D>(GetParam().object).enabled(), GetParam().capsuleOn);
}

// The first and last cases share the same points, 300 apart in height, and differ only in the
// object's name. The one called "nest spider" keeps its capsule.
INSTANTIATE_TEST_SUITE_P(
    Enemies, HangingSpiders,
    ::testing::Values(
        Hanging{"UpAndDown", "spider",
                R"([{"name": "a", "position": [0, 300]}, {"name": "b", "position": [0, 0]}])",
                false},
        Hanging{"Level", "spider", kLevelPoints, true},
        Hanging{"AnotherName", "nest spider",
                R"([{"name": "a", "position": [0, 300]}, {"name": "b", "position": [0, 0]}])",
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// The counters are set to 5 and 7 before build(), so that the zeros checked after it prove a reset
// and not merely untouched values.
TEST_F(EnemyFixture, TheManagerReleasesATurnEveryThirdWaypointAndClosesTheCycleAt27) {
    Score::ManagementCounter = 5;
    Score::Queue = 7;
    build(walker("manager", R"(, "isManager": true)", kLevelPoints, false));
    // A new visit of the fight starts the count afresh.
    EXPECT_EQ(Score::ManagementCounter, 0);
    EXPECT_EQ(Score::Queue, 0);
    auto& walk = get<EnemyMovement>("manager");
    // Queue stays 0 until the third arrival. From there the rows fit 1 + arrivals / 3: 3 gives 2,
    // 24 gives 9, 27 gives 10. The counter follows the arrivals up to 26, falls to 0 at 27 and
    // counts on from there, while Queue is kept.
    const struct {
        int arrivals;
        int counter;
        int queue;
    } expected[] = {{2, 2, 0},   {3, 3, 2},   {6, 6, 3},  {24, 24, 9},
                    {26, 26, 9}, {27, 0, 10}, {28, 1, 10}};
    int arrivals = 0;
    int last = walk.currentWaypointIndex();
    for (const auto& e : expected) {
        // The arrivals run on from row to row, so the table must be in rising order.
        while (arrivals < e.arrivals) {
            frames(1);
            if (walk.currentWaypointIndex() != last) {
                last = walk.currentWaypointIndex();
                ++arrivals;
            }
        }
        EXPECT_EQ(Score::ManagementCounter, e.counter) << "after " << e.arrivals;
        EXPECT_EQ(Score::Queue, e.queue) << "after " << e.arrivals;
    }
}

} // namespace
} // namespace enemies

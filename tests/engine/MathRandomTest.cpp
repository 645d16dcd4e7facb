#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(Random, IntsCoverTheInclusiveRangeEvenly) {
    dw::Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) {
        ++seen[r.range(-1, 4)];
    }
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, -1);
    EXPECT_EQ(seen.rbegin()->first, 4);
    for (const auto& [value, count] : seen) {
        EXPECT_NEAR(count, 1000, 150) << value;
    }
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_THROW(r.range(2, 1), std::invalid_argument);
    // The whole int range is one range too.
    (void)r.range(INT32_MIN, INT32_MAX);
}

TEST(Random, ASeedGivesTheSameDrawsEveryTime) {
    dw::Random a(42);
    dw::Random b(1);
    b.seed(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
    }
    // Computed from the generator's raw output, which the standard fixes: the same everywhere.
    dw::Random c(42);
    std::vector<int> dice;
    for (int i = 0; i < 8; ++i) {
        dice.push_back(c.range(1, 6));
    }
    EXPECT_EQ(dice, (std::vector<int>{1, 3, 5, 1, 6, 3, 5, 1}));
}

TEST(MoveTowards, StepsAtMostMaxDeltaAndLandsOnTheTarget) {
    const struct {
        dw::Vec2 from, to;
        float delta;
        dw::Vec3 expected;
    } cases[] = {
        {{0, 0}, {10, 0}, 3, {3, 0, 0}},
        {{0, 0}, {3, 4}, 5, {3, 4, 0}},    // exactly the distance: lands
        {{0, 0}, {3, 4}, 6, {3, 4, 0}},    // beyond it: lands, no overshoot
        {{1, 1}, {1, 1}, 0, {1, 1, 0}},    // already there
        {{0, 0}, {3, 4}, 0, {0, 0, 0}},    // no speed: stays
        {{0, 0}, {3, 4}, -5, {-3, -4, 0}}, // a negative step moves away
    };
    for (const auto& c : cases) {
        const dw::Vec3 got = dw::moveTowards(c.from, c.to, c.delta);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_EQ(got.z, 0.0f);
    }
}

TEST(MoveTowards, ArrivalIsCloserThanFiveUnits) {
    EXPECT_TRUE(dw::hasArrived({0, 0}, {3, 3.99f}));
    EXPECT_FALSE(dw::hasArrived({0, 0}, {3, 4}));
    EXPECT_FALSE(dw::hasArrived({0, 0}, {0, -5.01f}));
}

} // namespace

#include "engine/platform/FixedStepClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Display {
    const char* name;
    double hz;
    /// Each frame comes this much early or late, alternately.
    double jitterSeconds;
    /// Steps per display frame over the first frames after the first.
    std::vector<int> pattern;
};

class FixedStepClockDisplays : public ::testing::TestWithParam<Display> {};

TEST_P(FixedStepClockDisplays, StepsFollowTheDisplayAtSixtyASecond) {
    const Display& d = GetParam();
    dw::FixedStepClock clock;
    const double start = 100.0;
    ASSERT_EQ(clock.stepsDue(start), 1);
    int total = 1;
    const int frames = static_cast<int>(d.hz * 10);
    for (int i = 1; i <= frames; ++i) {
        const double jitter = (i % 2 == 0 ? 1 : -1) * d.jitterSeconds;
        const int steps = clock.stepsDue(start + i / d.hz + (i == frames ? 0.0 : jitter));
        if (static_cast<std::size_t>(i) <= d.pattern.size()) {
            EXPECT_EQ(steps, d.pattern[i - 1]) << "display frame " << i;
        }
        total += steps;
    }
    // Ten seconds of display give ten seconds of game, give or take the step in hand.
    EXPECT_NEAR(total, 601, 1);
}

INSTANTIATE_TEST_SUITE_P(Displays, FixedStepClockDisplays,
                         ::testing::Values(Display{"Steady60", 60.0, 0.0, {1, 1, 1, 1, 1, 1}},
                                           Display{"Jittery60", 60.0, 0.0015, {1, 1, 1, 1, 1, 1}},
                                           Display{"Fast120", 120.0, 0.0, {0, 1, 0, 1, 0, 1}},
                                           Display{"Slow30", 30.0, 0.0, {2, 2, 2, 2}},
                                           Display{"Odd50", 50.0, 0.0, {1, 1, 1, 1, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedStepClock, AStallStartsAfreshInsteadOfCatchingUp) {
    dw::FixedStepClock clock;
    clock.stepsDue(1.0);
    EXPECT_EQ(clock.stepsDue(1.0 + 1.0 / 60), 1);
    // A hidden tab: nothing for five seconds, then one step, not three hundred.
    EXPECT_EQ(clock.stepsDue(6.0), 1);
    EXPECT_EQ(clock.stepsDue(6.0 + 1.0 / 60), 1);
    // Just under the limit is caught up whole.
    EXPECT_EQ(clock.stepsDue(6.0 + 1.0 / 60 + 0.2), 12);
}

TEST(FixedStepClock, AClockThatGoesBackStartsAfresh) {
    dw::FixedStepClock clock;
    clock.stepsDue(5.0);
    EXPECT_EQ(clock.stepsDue(4.0), 1);
    EXPECT_EQ(clock.stepsDue(4.0 + 1.0 / 60), 1);
}

} // namespace

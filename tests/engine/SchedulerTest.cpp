/*
 * Checks when timed calls and routines run and what ends them. The Stepper made by the fixture
 * notes the frame count at each routine step and each Ring, and the tests compare those numbers,
 * taking a frame as 1/60 s of game time. Time moves only through the engine's step and run, which
 * makes the expected frames exact.
 */
#include "CoreFixture.h"

#include "engine/core/Routine.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Notes the frame of each of its routine's steps and of each timed call.
class Stepper : public dw::Component {
public:
    std::vector<std::uint64_t> steps;
    std::vector<std::uint64_t> calls;

    dw::Routine everyHalfSecond(int times) {
        for (int i = 0; i < times; ++i) {
            steps.push_back(dw::engine().time().frameCount());
            co_await dw::waitSeconds(0.5);
        }
    }
    dw::Routine everyFrame() {
        for (;;) {
            steps.push_back(dw::engine().time().frameCount());
            co_await dw::nextFrame();
        }
    }
    void Ring() { calls.push_back(dw::engine().time().frameCount()); }

    // Gives timed calls the name they look up; an unknown one is refused when the call is
    // requested.
    static void reflect(dw::TypeBuilder<Stepper>& t) { t.op("Ring", &Stepper::Ring); }
};

class SchedulerTest : public CoreFixture {
protected:
    SchedulerTest() {
        engine.types().add<Stepper>("Stepper");
        stepper = &make("stepper").addComponent<Stepper>();
    }
    Stepper* stepper;
};

TEST_F(SchedulerTest, TimedCallsFireInTheFirstFrameAtOrAfterTheirTime) {
    engine.scheduler().invoke(*stepper, 0.5, "Ring");
    // 1000 is no frame of this run, so it marks the call; asked for second, it still fires first.
    engine.scheduler().invoke(*stepper, 0.0, [this] { stepper->calls.push_back(1000); });
    engine.scheduler().invoke(*stepper, 0.51, "Ring");
    engine.run(40);
    // Game time is frame / 60: 0.5 s is frame 30, 0.51 s the first frame after it.
    EXPECT_EQ(stepper->calls, (std::vector<std::uint64_t>{1000, 30, 31}));
    EXPECT_THROW(engine.scheduler().invoke(*stepper, 1.0, "Nope"), std::invalid_argument);
}

TEST_F(SchedulerTest, RoutinesRunAtOnceThenAfterEachWait) {
    engine.step();
    engine.scheduler().start(*stepper, stepper->everyHalfSecond(3));
    EXPECT_EQ(stepper->steps, std::vector<std::uint64_t>{1});
    // Long enough for the wait after the third step to end too, near frame 91; until then the
    // routine is still pending.
    engine.run(100);
    EXPECT_EQ(stepper->steps, (std::vector<std::uint64_t>{1, 31, 61}));
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, StoppedRoutinesAndThoseOfInactiveObjectsEnd) {
    const auto id = engine.scheduler().start(*stepper, stepper->everyFrame());
    engine.run(3);
    EXPECT_TRUE(engine.scheduler().running(id));
    engine.scheduler().stop(id);
    EXPECT_FALSE(engine.scheduler().running(id));
    engine.run(3);
    // Frame 0 was noted by start itself, and the first wait passes over that frame, so running
    // three frames adds only 1 and 2.
    EXPECT_EQ(stepper->steps, (std::vector<std::uint64_t>{0, 1, 2}));

    stepper->steps.clear();
    engine.scheduler().start(*stepper, stepper->everyFrame());
    stepper->object().setActive(false);
    engine.run(3);
    // The one step was taken inside start, before the object went inactive.
    EXPECT_EQ(stepper->steps.size(), 1u);
}

TEST_F(SchedulerTest, CallsAndRoutinesEndWithTheirObjectAndScene) {
    int rang = 0;
    engine.scheduler().start(*stepper, stepper->everyFrame());
    // Due at frame 6, within the ten run below, so a call that outlived its object would ring.
    engine.scheduler().invoke(*stepper, 0.1, [&rang] { ++rang; });
    stepper->object().destroy();
    engine.run(10);
    EXPECT_EQ(rang, 0);
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);

    Stepper& next = make("next").addComponent<Stepper>();
    engine.scheduler().start(next, next.everyFrame());
    engine.scheduler().invoke(next, 0.1, [&rang] { ++rang; });
    engine.scenes().createEmpty("Elsewhere");
    engine.run(10);
    EXPECT_EQ(rang, 0);
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, TimedCallsStillFireOnAnInactiveObject) {
    engine.scheduler().invoke(*stepper, 0.0, "Ring");
    // A routine would end here, but a timed call stays due.
    stepper->object().setActive(false);
    engine.step();
    EXPECT_EQ(stepper->calls.size(), 1u);
}

} // namespace

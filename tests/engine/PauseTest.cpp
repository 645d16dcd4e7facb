/*
 * Checks which work a paused frame skips and which goes on. The fixture puts a Walker and a
 * MenuPart in the scene and adds two Counter systems, one for each pause setting; the tests then
 * run frames between holdPause and releasePause and compare the counts. Asking for a pause or
 * letting go of it shows in paused() only with the next frame, so the tests step the engine before
 * they look.
 */
#include "CoreFixture.h"

#include "engine/core/Routine.h"
#include "engine/core/System.h"

#include <memory>

namespace {

// Moves one unit a frame of game time, and notes what else the frame ran.
class Walker : public dw::Component {
public:
    float x = 0.0f;
    int updates = 0;
    int calls = 0;
    int routineSteps = 0;

    void Start() override {
        // Due after six frames of game time (0.1 s at 60 a second), so it shows whether paused
        // frames count towards a timed call.
        dw::engine().scheduler().invoke(*this, 0.1, [this] { ++calls; });
        dw::engine().scheduler().start(*this, everyFrame());
    }
    void Update() override {
        ++updates;
        // The product is 1 in a running frame and 0 when deltaTime is 0, so x also follows game
        // time and not just the number of updates.
        x += dw::engine().time().deltaTime() * dw::Time::kStepsPerSecond;
    }
    dw::Routine everyFrame() {
        for (;;) {
            // Counted before the wait, so starting the routine gives the first step.
            ++routineSteps;
            co_await dw::nextFrame();
        }
    }
};

// A menu over the paused game.
class MenuPart : public dw::Component {
public:
    int updates = 0;
    bool started = false;
    void Start() override { started = true; }
    void Update() override { ++updates; }
    bool updatesWhilePaused() const override { return true; }
};

// Counts its steps: physics and animation stop while paused, drawing and the UI do not.
class Counter : public dw::System {
public:
    explicit Counter(bool whilePaused) : whilePaused_(whilePaused) {}
    // Both counters share this phase, so only whilePaused_ can make their counts differ.
    dw::FramePhase phase() const override { return dw::FramePhase::Physics; }
    void step(dw::Engine&) override { ++steps; }
    bool runsWhilePaused() const override { return whilePaused_; }
    int steps = 0;

private:
    bool whilePaused_;
};

class PauseTest : public CoreFixture {
protected:
    PauseTest() {
        walker = &make("walker").addComponent<Walker>();
        menu = &make("menu").addComponent<MenuPart>();
        world = &engine.addSystem(std::make_unique<Counter>(false));
        screen = &engine.addSystem(std::make_unique<Counter>(true));
    }
    dw::Time& time() { return engine.time(); }
    Walker* walker;
    MenuPart* menu;
    Counter* world;
    Counter* screen;
};

TEST_F(PauseTest, APausedFrameHoldsTheWorldAndGameTimeAndRunsWhatWorksWhilePaused) {
    engine.run(3);
    const int hold = 1;
    time().holdPause(&hold);
    // The frame under way when the pause is asked for is still a whole one.
    EXPECT_FALSE(time().paused());
    const float x = walker->x;
    const int updates = walker->updates;
    const int routineSteps = walker->routineSteps;
    const double t = time().time();
    const std::uint64_t frames = time().frameCount();
    engine.run(10);
    EXPECT_TRUE(time().paused());
    EXPECT_EQ(time().deltaTime(), 0.0f);
    EXPECT_EQ(time().time(), t);
    EXPECT_EQ(time().frameCount(), frames + 10);
    EXPECT_EQ(walker->x, x);
    EXPECT_EQ(walker->updates, updates);
    EXPECT_EQ(walker->routineSteps, routineSteps);
    EXPECT_EQ(walker->calls, 0);
    // 3 frames before the pause and 10 within it; the world's counter stops at 3.
    EXPECT_EQ(menu->updates, 13);
    EXPECT_EQ(world->steps, 3);
    EXPECT_EQ(screen->steps, 13);

    time().releasePause(&hold);
    engine.run(5);
    EXPECT_FALSE(time().paused());
    // As if the ten frames had not been: eight frames of game time in all.
    EXPECT_EQ(walker->updates, 8);
    EXPECT_EQ(walker->x, 8.0f);
    EXPECT_EQ(walker->routineSteps, 8);
    EXPECT_EQ(walker->calls, 1);
    EXPECT_DOUBLE_EQ(time().time(), 8.0 / 60);
}

TEST_F(PauseTest, ThePauseLastsWhileAnyoneHoldsItAndASceneLoadLetsGo) {
    // Both have the same value, so only their addresses tell the two holders apart.
    const int a = 0;
    const int b = 0;
    struct Step {
        const char* what;
        const int* holder;
        bool hold;
        bool pausedAfter;
    };
    // After a has let go, b still holds, so the frames stay paused until b's own release.
    const Step steps[] = {
        {"a holds", &a, true, true},  {"b holds", &b, true, true},
        {"a twice", &a, true, true},  {"a lets go", &a, false, true},
        {"a again", &a, false, true}, {"b lets go", &b, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.hold) {
            time().holdPause(s.holder);
        } else {
            time().releasePause(s.holder);
        }
        engine.step();
        EXPECT_EQ(time().paused(), s.pausedAfter);
    }
    engine.scenes().setSceneList({{"Next", ""}});
    engine.scenes().setBuilder([](dw::Scene&, const dw::SceneInfo&) {});
    // Neither hold is released below; loading the scene has to drop both.
    time().holdPause(&a);
    time().holdPause(&b);
    engine.step();
    ASSERT_TRUE(time().paused());
    engine.scenes().load("Next");
    engine.step();
    engine.step();
    EXPECT_FALSE(time().paused()) << "the new scene starts unpaused";
}

TEST_F(PauseTest, WhatIsSwitchedOnWhilePausedStartsWhenItMayRun) {
    const int hold = 1;
    time().holdPause(&hold);
    // Puts the pause in force before the new object appears.
    engine.step();
    dw::Object& late = make("late");
    Walker& world = late.addComponent<Walker>();
    MenuPart& panel = late.addComponent<MenuPart>();
    engine.run(3);
    EXPECT_TRUE(panel.started);
    EXPECT_EQ(panel.updates, 3);
    EXPECT_FALSE(world.started());
    time().releasePause(&hold);
    engine.run(2);
    EXPECT_TRUE(world.started());
    // Both frames count: Start and the first Update fall in the same one.
    EXPECT_EQ(world.updates, 2);
}

} // namespace

#include "PlayerWorld.h"

#include <set>

using DefaultNamespace::Score;

namespace {

class NewPair : public ::testing::Test, public PlayerWorld {
protected:
    void SetUp() override { addYuri(Pair::New); }

    /// A finger on the right half of the screen: touch mode, and the joystick keeps the offsets
    /// the test gives it.
    void fingerOnTheRight() {
        play("1 touch 0 began 1500 300\n");
        run(10);
    }
    void pull(float dx, float dy) {
        joystick->joystickPositionDeltaX = dx;
        joystick->joystickPositionDeltaY = dy;
    }
};

} // namespace

TEST_F(NewPair, SetVelocityCapsOnlyTheRightwardSpeed) {
    struct Case {
        float direction;
        std::int32_t speed;
        float vx;
    };
    const Case cases[] = {
        {-100, 8, -800}, {100, 8, 500}, {0.5f, 500, 250}, {-1, 500, -500}, {0, 8, 0}};
    run(1);
    for (const Case& c : cases) {
        body->setVelocity({123.0f, 45.0f});
        movementNew->SetVelocity2(c.direction, c.speed);
        EXPECT_FLOAT_EQ(velocity().x, c.vx) << c.direction << " x " << c.speed;
        EXPECT_FLOAT_EQ(velocity().y, 45.0f);
    }
}

// Holding the jump key calls Jump every frame: while the ground checks still reach, each frame
// starts the jump afresh at 600 with its sound; once clear of them the hold lifts as usual.
TEST_F(NewPair, AHeldJumpKeyRestartsTheJumpWithinReachOfTheGround) {
    play("20 down w\n");
    run(20);
    std::set<dw::AudioBackend::Voice> voices;
    std::vector<float> vy;
    probe->onUpdate = [&] {
        vy.push_back(body->velocity().y);
        for (auto* j : jumps) {
            if (j->isPlaying()) {
                voices.insert(j->voice());
            }
        }
    };
    run(9);
    const std::vector<float> expected = {600, 600, 600, 650, 700, 750, 800, 850, 900};
    EXPECT_EQ(vy, expected);
    EXPECT_EQ(voices.size(), 3u) << "a jump sound for each fresh start";
}

// Without a horizontal key the keyboard step frees the body (1, then 4): x is never left frozen.
TEST_F(NewPair, TheKeyboardStepNeverFreezesX) {
    play("10 down d\n20 up d\n");
    std::vector<int> constraints;
    probe->onUpdate = [&] { constraints.push_back(body->constraints); };
    run(25);
    EXPECT_EQ(constraints[5], dw::kFreezeRotation);
    EXPECT_EQ(constraints[15], -4);
    EXPECT_EQ(constraints[22], dw::kFreezeRotation);
}

// In touch mode the driver sets the horizontal speed every frame, so at rest she stops at once.
TEST_F(NewPair, AtRestTheTouchDriverStopsHerAtOnce) {
    fingerOnTheRight();
    EXPECT_FALSE(movementNew->usingKeyboard);
    body->setVelocity({300.0f, 0.0f});
    EXPECT_EQ(record(1)[0].velocity.x, 0.0f);
    pull(-30, 0);
    EXPECT_FLOAT_EQ(record(1)[0].velocity.x, -240.0f);
    EXPECT_EQ(animState(), 10);
    EXPECT_TRUE(movementNew->lookingL);
    EXPECT_TRUE(Score::IsMoving);
    EXPECT_FALSE(Score::LookingL) << "this movement leaves the saved facing alone";
}

// The driver ducks at -78 and below, in the air too; the movement's own touch step ducks from
// -50 but only on the ground, and as it runs after the driver it has the last word.
TEST(NewPairTable, TouchDuckingThresholds) {
    struct Case {
        float dy;
        bool airborne;
        bool ducks;
    };
    const Case cases[] = {
        {-80, false, true}, {-80, true, true},  {-78, true, true},   {-60, false, true},
        {-60, true, false}, {-50, false, true}, {-49, false, false}, {-40, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dy) + (c.airborne ? " in the air" : " on the ground"));
        PlayerWorld w;
        w.addYuri(PlayerWorld::Pair::New);
        w.play("1 touch 0 began 1500 300\n");
        w.run(10);
        if (c.airborne) {
            w.body->setPosition({0.0f, 800.0f});
            w.body->setVelocity({0.0f, 0.0f});
            w.run(1);
        }
        w.joystick->joystickPositionDeltaY = c.dy;
        w.run(1);
        EXPECT_EQ(w.animState() < 0, c.ducks) << "state " << w.animState();
        EXPECT_EQ(w.camera->follow() == w.duck, c.ducks);
    }
}

// Keyboard ducking needs no ground.
TEST_F(NewPair, KeyboardDuckingInTheAir) {
    run(5);
    body->setPosition({0.0f, 800.0f});
    play("10 down s\n");
    run(6);
    EXPECT_EQ(animState(), -1);
    EXPECT_GT(feet(), 300.0f);
}

// Holding the jump button lifts her; the driver's Jump (the button's press) starts the jump. The
// driver and the movement's own touch step both lift each frame: 100 a frame more, up to 900.
TEST_F(NewPair, TheJumpButtonThroughTheDriver) {
    fingerOnTheRight();
    jumpButton->OnPointerDown();
    mobileNew->Jump();
    const auto s = record(4);
    const float expected[] = {700.0f, 800.0f, 900.0f, 900.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s[i].velocity.y, expected[i]) << "frame " << i;
    }
    EXPECT_EQ(jumpSoundsPlaying(), 1);
}

// A dialogue holds both components: the animation shows idle facing right and nothing moves.
TEST_F(NewPair, ADialogueHoldsBoth) {
    bool& dialogue = addDialogManager().dialogActive;
    fingerOnTheRight();
    pull(-40, 0);
    run(3);
    dialogue = true;
    body->setVelocity({0.0f, 0.0f});
    const auto s = record(5);
    for (const auto& sample : s) {
        EXPECT_EQ(sample.velocity.x, 0.0f);
    }
    EXPECT_EQ(animState(), 1);
    EXPECT_EQ(body->constraints, -4) << "the driver frees the body before the dialogue check";
}

#include "PlayerWorld.h"

#include <algorithm>
#include <optional>

using DefaultNamespace::Score;

namespace {

class KeyboardMovement : public ::testing::Test, public PlayerWorld {
protected:
    void SetUp() override { addYuri(Pair::Keyboard); }

    /// Highest her feet get in `frames` frames.
    float apex(int frames) {
        float top = feet();
        for (int i = 0; i < frames; ++i) {
            run(1);
            top = std::max(top, feet());
        }
        return top;
    }
};

} // namespace

// A held jump starts at 600 and the two lifts of the first frame give 650; each further frame
// adds 50 up to 900, for as long as the ground ray saw ground less than 0.3 s ago. After that
// gravity takes over.
TEST_F(KeyboardMovement, HeldJumpRisesFiftyAFrameToNineHundredForThreeTenths) {
    play("30 down w\n");
    run(30);
    const auto samples = record(60);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples[0].velocity.y, 650.0f);

    std::optional<double> lastGround;
    float expected = 650.0f;
    int lifted = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto& s = samples[i];
        if (s.grounded) {
            lastGround = s.time;
        }
        ASSERT_TRUE(lastGround.has_value());
        if (s.time < *lastGround + 0.3 - 0.001) {
            EXPECT_EQ(s.velocity.y, expected) << "frame " << s.frame;
            expected = std::min(expected + 50.0f, 900.0f);
            ++lifted;
        } else if (s.time > *lastGround + 0.3 + 0.001) {
            EXPECT_LT(s.velocity.y, samples[i - 1].velocity.y) << "frame " << s.frame;
        }
    }
    // She leaves the ray's reach after a frame or two, so the lift lasts about 0.3 s.
    EXPECT_GE(lifted, 18);
    EXPECT_LE(lifted, 21);
}

// More than a second in the air with the key held uses the jump up: she lands and stays down
// until the key is let go and pressed again.
TEST_F(KeyboardMovement, AJumpHeldPastOneSecondNeedsAFreshPress) {
    play("30 down w\n200 up w\n210 down w\n");
    run(130);
    ASSERT_LT(feet(), 3.0f) << "landed again";
    const auto held = record(70);
    for (const auto& s : held) {
        EXPECT_LE(s.velocity.y, 0.0f) << "frame " << s.frame;
    }
    run(10);
    const auto again = record(1);
    EXPECT_EQ(again[0].velocity.y, 650.0f);
}

// A key already held when she wakes has no fresh press: the lift starts from nothing.
TEST(KeyboardMovementStart, AKeyHeldFromBeforeLiftsFromZero) {
    PlayerWorld w;
    w.play("0 down w\n");
    w.run(3);
    w.addYuri(PlayerWorld::Pair::Keyboard);
    w.body->setPosition({0.0f, w.tuning.collider.y / 2.0f + 1.5f});
    const auto samples = w.record(4);
    ASSERT_EQ(samples.size(), 4u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].velocity.y, 50.0f * static_cast<float>(i));
    }
}

// The variable jump: a tap hops over a tile, a held key clears about four and a half.
TEST_F(KeyboardMovement, JumpHeightFollowsHowLongTheKeyIsHeld) {
    struct Case {
        int heldFrames;
        float low, high;
    };
    const Case cases[] = {{1, 60.0f, 120.0f}, {6, 140.0f, 220.0f}, {120, 330.0f, 420.0f}};
    std::uint64_t frame = 30;
    std::string script;
    for (const Case& c : cases) {
        script +=
            std::to_string(frame) + " down w\n" + std::to_string(frame + c.heldFrames) + " up w\n";
        frame += 200;
    }
    play(script);
    run(29);
    for (const Case& c : cases) {
        const float top = apex(200);
        EXPECT_GT(top, c.low) << c.heldFrames << " frames";
        EXPECT_LT(top, c.high) << c.heldFrames << " frames";
    }
}

// Facing keys turn her, the axis runs her, and the animation value follows.
TEST(KeyboardMovementTable, FacingAndAnimationValues) {
    struct Case {
        const char* name;
        std::string script;
        int frames;
        int state;
        bool lookingL;
        bool moving;
    };
    const Case cases[] = {
        {"idle", "", 10, 1, false, false},
        {"running right", "5 down d\n", 20, 9, false, true},
        {"running left", "5 down a\n", 20, 10, true, true},
        {"stopped facing left", "5 down left\n15 up left\n", 60, 2, true, false},
        {"stopped facing right", "5 down a\n10 up a\n12 down d\n15 up d\n", 60, 1, false, false},
        {"left wins over right", "5 down a\n5 down d\n", 6, 10, true, true},
        {"both held stand still", "5 down a\n5 down d\n", 10, 2, true, false},
        {"in the air facing left", "5 down a\n6 up a\n40 down w\n", 55, 6, true, false},
        {"ducking facing right", "5 down s\n", 10, -1, false, false},
        {"ducking facing left", "5 down a\n6 up a\n40 down down\n", 50, -2, true, false},
        {"up from ducking", "5 down s\n20 up s\n", 30, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        w.addYuri(PlayerWorld::Pair::Keyboard);
        w.play(c.script);
        w.run(c.frames);
        EXPECT_EQ(w.animState(), c.state);
        EXPECT_EQ(w.movement->lookingL, c.lookingL);
        EXPECT_EQ(w.movement->lookingR, !c.lookingL);
        // The record is written before the keys of the frame are read.
        if (c.frames > 7) {
            EXPECT_EQ(Score::LookingL, c.lookingL);
            EXPECT_EQ(Score::LookingR, !c.lookingL);
        }
        EXPECT_EQ(Score::IsMoving, c.moving);
    }
}

// She runs at the full speed of the axis and keeps it while ducking; the camera looks down at
// the duck target and comes back when she stands up.
TEST_F(KeyboardMovement, RunningDuckingAndTheCamera) {
    play("10 down d\n30 down s\n50 up s\n");
    run(20);
    EXPECT_EQ(record(1)[0].velocity.x, 500.0f);
    run(15);
    EXPECT_EQ(record(1)[0].velocity.x, 500.0f);
    EXPECT_EQ(animState(), -1);
    EXPECT_EQ(camera->follow(), duck);
    run(20);
    EXPECT_EQ(camera->follow(), yuri);
    EXPECT_EQ(animState(), 9);
}

// While a dialogue shows she stands as idle facing right, whatever her facing, and reads no
// keys.
TEST_F(KeyboardMovement, ADialogueHoldsHerIdleFacingRight) {
    bool& dialogue = addDialogManager().dialogActive;
    play("5 down a\n6 up a\n30 down d\n31 down w\n");
    run(20);
    ASSERT_EQ(animState(), 2);
    dialogue = true;
    const auto samples = record(30);
    EXPECT_EQ(animState(), 1);
    EXPECT_TRUE(movement->lookingL);
    for (const auto& s : samples) {
        EXPECT_EQ(s.velocity, dw::Vec2(0.0f, 0.0f)) << "frame " << s.frame;
    }
    dialogue = false;
    const auto after = record(2);
    EXPECT_EQ(after[1].velocity.x, 500.0f);
    // The press of "d" fell in the dialogue: she runs right still facing left.
    EXPECT_EQ(animState(), 10);
    EXPECT_TRUE(movement->lookingL);
}

// A jump plays one of the two jump sounds; the run animation steps with the footstep sounds; a
// real landing thumps, the take-off does not.
TEST_F(KeyboardMovement, SoundsOfJumpingRunningAndLanding) {
    play("20 down w\n21 up w\n200 down d\n");
    run(24);
    EXPECT_EQ(jumpSoundsPlaying(), 1);
    EXPECT_FALSE(land->isPlaying()) << "no thump at take-off";
    for (int i = 0; i < 100 && !land->isPlaying(); ++i) {
        run(1);
    }
    EXPECT_TRUE(land->isPlaying());
    EXPECT_LT(feet(), 15.0f);

    int steps = 0;
    run(200 - static_cast<int>(engine.time().frameCount()) + 10);
    for (int i = 0; i < 60; ++i) {
        run(1);
        for (auto* f : footsteps) {
            steps += f->isPlaying() ? 1 : 0;
        }
    }
    EXPECT_GT(steps, 0);
}

// Jumping while running into a wall: she slides up and down it freely, and the wall beside her
// never counts as ground, so the air shows as the in-air value throughout.
TEST_F(KeyboardMovement, AWallSheRunsIntoIsNeitherGripNorGround) {
    addBlock("wall", {400.0f, 1000.0f}, {100.0f, 2000.0f});
    play("10 down d\n80 down w\n200 up w\n");
    run(80);
    ASSERT_NEAR(body->position().x + tuning.collider.x / 2.0f, 350.0f, 1.0f) << "at the wall";
    float top = 0.0f;
    for (int i = 0; i < 100; ++i) {
        run(1);
        top = std::max(top, feet());
        if (feet() > 30.0f) {
            EXPECT_EQ(animState(), 5) << "frame " << engine.time().frameCount();
        }
    }
    EXPECT_GT(top, 330.0f);
    EXPECT_LT(feet(), 1.0f) << "back on the floor";
    EXPECT_EQ(animState(), 9);
}

#include "PlayerWorld.h"

#include "engine/ui/Image.h"

#include <cmath>

using DefaultNamespace::Score;

namespace {

class TouchControls : public ::testing::Test, public PlayerWorld {
protected:
    void SetUp() override { addYuri(Pair::Keyboard); }
    dw::Vec2 knobAt() const { return knob->transform().position().xy(); }
    dw::Vec2 offsets() const {
        return {joystick->joystickPositionDeltaX, joystick->joystickPositionDeltaY};
    }
};

} // namespace

// The knob follows the finger inside an 80-pixel square around where the touch began, at most
// `speed` pixels a second; on an axis where the next step would leave the square it goes to the
// square's edge and slides along the other axis.
TEST(TouchControlsTable, TheKnobStaysWithinEightyPixelsOfTheTouchStart) {
    struct Case {
        const char* name;
        std::vector<dw::Vec2> moves;
        dw::Vec2 low, high;
    };
    const Case cases[] = {
        {"a short drag is followed exactly", {{330, 280}}, {30, -20}, {30, -20}},
        {"far right stops at the right edge", {{700, 300}}, {80, 0}, {80, 0}},
        {"far down stops at the bottom edge", {{300, 0}}, {0, -80}, {0, -80}},
        {"far down and aside", {{340, 0}}, {0, -80}, {80, -80}},
        {"far up and left stops at the corner", {{100, 700}}, {-80, 80}, {-80, 80}},
        // Sideways the finger stays out of reach, so the knob closes in on its height slowly.
        {"far left, then only up and down", {{0, 300}, {0, 340}}, {-80, 35}, {-80, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        w.addYuri(PlayerWorld::Pair::Keyboard);
        w.joystick->speed = 600.0f;
        std::string script = touch(10, 0, "began", 300, 300);
        int frame = 11;
        for (dw::Vec2 m : c.moves) {
            script += touch(frame, 0, "moved", m.x, m.y);
            frame += 60;
        }
        w.play(script);
        w.run(frame);
        const dw::Vec2 off{w.joystick->joystickPositionDeltaX, w.joystick->joystickPositionDeltaY};
        EXPECT_GE(off.x, c.low.x);
        EXPECT_LE(off.x, c.high.x);
        EXPECT_GE(off.y, c.low.y);
        EXPECT_LE(off.y, c.high.y);
        // The base sits where the touch began and the knob at the published offset from it.
        EXPECT_EQ(w.confines->transform().position(), dw::Vec3(300, 300, 0));
        EXPECT_EQ(w.knob->transform().position(), dw::Vec3(300 + off.x, 300 + off.y, 0));
    }
}

// A touch near the bottom edge pulled to it keeps the finger's offset, but the knob is drawn
// inside the view, its picture touching the edge; the base stays under the finger.
TEST(TouchControlsEdge, TheKnobIsDrawnInsideTheView) {
    PlayerWorld w;
    w.addYuri(PlayerWorld::Pair::Keyboard);
    w.joystick->speed = 600.0f;
    w.knob->addComponent<dw::Image>().size = {120.0f, 120.0f};
    w.play(touch(10, 0, "began", 300, 40) + touch(11, 0, "moved", 300, 0));
    w.run(71);
    EXPECT_EQ(w.joystick->joystickPositionDeltaY, -40.0f);
    EXPECT_EQ(w.confines->transform().position(), dw::Vec3(300, 40, 0));
    EXPECT_EQ(w.knob->transform().position(), dw::Vec3(300, 60, 0));
}

// Lifting the finger puts the knob back on its base and both offsets to 0 in the same frame; the
// finger is claimed only while the joystick handles it.
TEST_F(TouchControls, LiftingTheFingerRecentresTheKnob) {
    play(touch(10, 0, "began", 300, 300) + touch(11, 0, "moved", 340, 320) +
         touch(40, 0, "ended", 340, 320));
    run(40);
    EXPECT_EQ(offsets(), dw::Vec2(40, 20));
    EXPECT_TRUE(Score::TouchesInUse.empty());
    run(1);
    EXPECT_EQ(offsets(), dw::Vec2(0, 0));
    EXPECT_EQ(knobAt(), dw::Vec2(300, 300));
    run(10);
    EXPECT_EQ(offsets(), dw::Vec2(0, 0));
}

// Touches at 800 pixels or more, up or across, are not the joystick's; any touch still switches
// the heroine to touch mode.
TEST_F(TouchControls, TouchesOutsideTheLowerLeftLeaveTheKnob) {
    play(touch(10, 0, "began", 900, 300) + touch(11, 0, "moved", 950, 320) +
         touch(12, 1, "began", 300, 800) + touch(13, 1, "moved", 320, 850));
    run(20);
    EXPECT_EQ(offsets(), dw::Vec2(0, 0));
    EXPECT_EQ(knobAt(), dw::Vec2(200, 200));
    EXPECT_FALSE(movement->usingKeyboard);
}

// With two fingers in the region both are handled each frame, oldest first: the later one
// decides the base and the offsets.
TEST_F(TouchControls, TheLastFingerHandledDecides) {
    play(touch(10, 0, "began", 300, 300) + touch(20, 1, "began", 500, 500));
    run(21);
    EXPECT_EQ(confines->transform().position(), dw::Vec3(500, 500, 0));
    EXPECT_EQ(offsets(), knobAt() - dw::Vec2(500, 500));
}

// Full deflection runs at 8 per pixel: 640 to the left, capped at 500 to the right. The facing
// follows the joystick and is mirrored into the keyboard movement and the game state.
TEST(TouchControlsTable, RunSpeedsAndFacingFromTheJoystick) {
    struct Case {
        dw::Vec2 to;
        float vx;
        int state;
        bool left;
    };
    const Case cases[] = {
        {{700, 300}, 500.0f, 9, false},
        {{0, 300}, -640.0f, 10, true},
        {{330, 300}, 240.0f, 9, false},
        {{270, 300}, -240.0f, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        PlayerWorld w;
        w.addYuri(PlayerWorld::Pair::Keyboard);
        w.joystick->speed = 2000.0f;
        w.play(touch(10, 0, "began", 300, 300) + touch(11, 0, "moved", c.to.x, c.to.y));
        w.run(40);
        const auto s = w.record(1);
        EXPECT_FLOAT_EQ(s[0].velocity.x, c.vx);
        EXPECT_EQ(w.animState(), c.state);
        EXPECT_EQ(w.mobile->lookingLmb, c.left);
        EXPECT_EQ(w.movement->lookingL, c.left);
        EXPECT_EQ(w.movement->state, c.state);
        EXPECT_EQ(Score::LookingL, c.left);
        EXPECT_EQ(Score::LookingR, !c.left);
        EXPECT_TRUE(Score::IsMoving);
    }
}

// Pulled down to -78 or below she ducks: the camera looks down, the speed factor drops to 0, so
// a sideways pull no longer moves her, and standing up brings both back.
TEST_F(TouchControls, PullingDownDucks) {
    play(touch(10, 0, "began", 300, 300) + touch(11, 0, "moved", 340, 200) +
         touch(40, 0, "moved", 340, 300));
    run(20);
    EXPECT_EQ(animState(), -1);
    EXPECT_EQ(camera->follow(), duck);
    EXPECT_EQ(mobile->movespeed, 0.0f);
    EXPECT_EQ(record(1)[0].velocity.x, 0.0f);
    run(20);
    EXPECT_EQ(camera->follow(), yuri);
    EXPECT_EQ(animState(), 9);
    EXPECT_FLOAT_EQ(record(1)[0].velocity.x, 320.0f);
}

// The jump button lifts her as the jump key does: a press (the button's binding calls Jump)
// starts at 650 and holding adds 50 a frame up to 900. Held without a press, the lift starts at
// 600, the value each frame without the button leaves.
TEST(TouchControlsTable, TheJumpButtonLiftsWhileHeld) {
    for (bool press : {true, false}) {
        SCOPED_TRACE(press ? "pressed" : "held only");
        PlayerWorld w;
        w.addYuri(PlayerWorld::Pair::Keyboard);
        w.play(touch(5, 0, "began", 1500, 300));
        w.run(20);
        w.jumpButton->OnPointerDown();
        if (press) {
            w.mobile->Jump();
        }
        const auto s = w.record(8);
        const float first = press ? 650.0f : 600.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].velocity.y, std::min(first + 50.0f * static_cast<float>(i), 900.0f));
        }
        EXPECT_EQ(w.jumpSoundsPlaying(), press ? 1 : 0);
        w.jumpButton->OnPointerUp();
        EXPECT_FALSE(w.jumpButton->buttonPressed);
    }
}

// A dialogue stops the touch controls only after they have written the facing and freed the
// body: the joystick no longer runs her.
TEST_F(TouchControls, ADialogueStopsTheJoystickAfterTheFacingAndConstraints) {
    bool& dialogue = addDialogManager().dialogActive;
    play(touch(10, 0, "began", 300, 300) + touch(11, 0, "moved", 250, 300));
    run(15);
    ASSERT_TRUE(mobile->lookingLmb);
    dialogue = true;
    Score::LookingL = false;
    body->constraints = 0;
    body->setVelocity({0.0f, 0.0f});
    const auto s = record(5);
    for (const auto& sample : s) {
        EXPECT_EQ(sample.velocity.x, 0.0f);
    }
    EXPECT_EQ(animState(), 1);
    EXPECT_TRUE(Score::LookingL);
    EXPECT_EQ(body->constraints, -4);
}

// The finger that closes a dialogue went down on the box, inside the joystick's region: held on
// after the dialogue closes and dragged, it still leaves the knob and the heroine alone. A
// finger that goes down afterwards drives the joystick as usual.
TEST_F(TouchControls, AFingerThatWentDownOnADialogueNeverDrivesTheJoystick) {
    bool& dialogue = addDialogManager().dialogActive;
    dialogue = true;
    play(touch(10, 0, "began", 300, 300) + touch(30, 0, "moved", 380, 300) +
         touch(90, 0, "ended", 380, 300) + touch(100, 1, "began", 300, 300) +
         touch(101, 1, "moved", 380, 300));
    run(11);
    dialogue = false;
    const auto s = record(60);
    for (const auto& sample : s) {
        EXPECT_EQ(sample.velocity.x, 0.0f);
    }
    EXPECT_EQ(offsets(), dw::Vec2(0, 0));
    EXPECT_EQ(knobAt(), dw::Vec2(200, 200));
    run(40);
    EXPECT_GT(offsets().x, 0.0f);
}

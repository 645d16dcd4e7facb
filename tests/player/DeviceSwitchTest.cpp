#include "PlayerWorld.h"

#include <algorithm>

namespace {

std::string key(int frame, const char* edge, const char* name) {
    return std::to_string(frame) + " " + edge + " " + name + "\n";
}

// A finger that goes down on the stick and pulls it fully left, and stays there.
std::string stickHeldLeft(int frame) {
    return touch(frame, 0, "began", 300, 300) + touch(frame + 1, 0, "moved", 0, 300);
}

} // namespace

// The device used last drives her, on both movements: a key or pad button after a touch gives
// her back to the keys at once (also while a finger still rests on the stick, and the touch
// controls hide), and a touch hands her back to the touch controls. Pad buttons reach the game
// as the keys they press ("right" for the d-pad, "w" and "space" for A; see SdlSourceTest).
TEST(DeviceSwitch, TheDeviceUsedLastDrivesHer) {
    struct Case {
        const char* name;
        std::string script;
        bool keys;
        float vx;
        bool jumps;
    };
    const Case cases[] = {
        {"touch, then a key", stickHeldLeft(10) + key(40, "down", "right"), true, 500.0f, false},
        {"a key, then a touch", key(10, "down", "right") + stickHeldLeft(40), false, -640.0f,
         false},
        {"touch, then the pad's d-pad and A",
         touch(10, 0, "began", 300, 300) + touch(11, 0, "moved", 0, 300) +
             touch(20, 0, "ended", 0, 300) + key(40, "down", "right") + key(40, "down", "w") +
             key(40, "down", "space"),
         true, 500.0f, true},
    };
    for (const PlayerWorld::Pair pair : {PlayerWorld::Pair::Keyboard, PlayerWorld::Pair::New}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pair == PlayerWorld::Pair::Keyboard ? "PlayerMovement: "
                                                                         : "PlayerMovementNew: ") +
                         c.name);
            PlayerWorld w;
            w.addYuri(pair);
            w.play(c.script);
            w.run(40);
            const auto samples = w.record(30);
            const bool keys = pair == PlayerWorld::Pair::Keyboard ? w.movement->usingKeyboard
                                                                  : w.movementNew->usingKeyboard;
            EXPECT_EQ(keys, c.keys);
            EXPECT_EQ(w.input.touchInUse(), !c.keys);
            // The new device's way from its first move on (a finger moves the frame after it
            // lands, and the knob needs a few frames to reach full pull), at full speed then.
            EXPECT_GT(samples[1].velocity.x * c.vx, 0.0f);
            EXPECT_FLOAT_EQ(samples.back().velocity.x, c.vx);
            const bool rose = std::any_of(samples.begin(), samples.end(),
                                          [](const auto& s) { return s.velocity.y > 300.0f; });
            EXPECT_EQ(rose, c.jumps);
        }
    }
}

// Back on the touch controls she faces where the keys turned her, until the stick turns her.
TEST(DeviceSwitch, BackOnTouchSheKeepsTheFacingOfTheKeys) {
    PlayerWorld w;
    w.addYuri(PlayerWorld::Pair::Keyboard);
    w.play(stickHeldLeft(10) + touch(30, 0, "ended", 0, 300) + key(40, "down", "right") +
           key(50, "up", "right") + touch(60, 1, "began", 1500, 900));
    w.run(35);
    EXPECT_TRUE(DefaultNamespace::Score::LookingL);
    w.run(40);
    EXPECT_FALSE(w.movement->usingKeyboard);
    EXPECT_TRUE(DefaultNamespace::Score::LookingR);
    EXPECT_FALSE(DefaultNamespace::Score::LookingL);
    EXPECT_EQ(w.animState(), 1);
}

#include "Data/Score.h"
#include "JoystickBehaviour.h"
#include "PlayerMovement.h"
#include "TutorialTrigger.h"
#include "attack.h"
#include "player/PrefabWorld.h"

#include "engine/anim/Animator.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/StringTables.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/SettingsFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

std::string touch(int frame, int finger, const char* phase, dw::Vec2 at) {
    return std::to_string(frame) + " touch " + std::to_string(finger) + " " + phase + " " +
           std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
}

// A phone in the browser (CSS pixels at device scale 3), a desktop window, and the phone's
// screen in its own pixels.
struct Screen {
    const char* name;
    int width, height;
    float ratio;
};
const Screen kScreens[] = {{"844x390 at scale 3", 844, 390, 3.0f},
                           {"1280x720 at scale 1", 1280, 720, 1.0f},
                           {"2532x1170 at scale 1", 2532, 1170, 1.0f}};

// The level the heroine's prefab tests use, on a screen of the given size and layout.
class TouchScreen : public PrefabWorld {
protected:
    void start(const Screen& s, bool leftHanded) {
        DefaultNamespace::Score::TouchesInUse.clear();
        input.setScreenSize(s.width, s.height);
        input.setPixelRatio(s.ratio);
        dw::Settings settings = engine.settings();
        settings.leftHanded = leftHanded;
        engine.changeSettings(settings);
        scene = &engine.scenes().createEmpty("Level 1", 3);
        loader.buildFromText(*scene, level("Yuri", "PlayerMovement", "MobileControls"),
                             "level.scene.json");
        yuri = scene->find("Yuri");
        body = yuri->getComponent<dw::Rigidbody2D>();
        run(1);
    }
    /// Where an object of the touch controls shows, screen pixels.
    dw::Vec2 onScreen(const char* path) const {
        const dw::UiSystem* ui = engine.findSystem<dw::UiSystem>();
        return ui->mapping().toScreen(scene->findPath(path)->transform().position().xy());
    }

    dw::Scene* scene = nullptr;
    dw::Object* yuri = nullptr;
    dw::Rigidbody2D* body = nullptr;
};

} // namespace

// The joystick's region lies within 800 physical pixels of the bottom edge and of the left edge
// (the right edge, left-handed): on a phone at scale 3 that is 266 CSS pixels, on a desktop at
// scale 1 the 800 pixels the rule names.
TEST(JoystickRegion, EightHundredPhysicalPixelsFromItsCorner) {
    struct Case {
        int screen;
        bool leftHanded;
        dw::Vec2 at;
        bool in;
    };
    const Case cases[] = {
        {0, false, {260, 260}, true},  {0, false, {270, 100}, false}, {0, false, {100, 270}, false},
        {0, false, {700, 80}, false},  {0, true, {584, 260}, true},   {0, true, {574, 100}, false},
        {0, true, {100, 100}, false},  {1, false, {790, 719}, true},  {1, false, {810, 100}, false},
        {1, true, {490, 100}, true},   {1, true, {470, 100}, false},  {1, true, {100, 100}, false},
        {2, false, {790, 790}, true},  {2, false, {810, 100}, false}, {2, true, {1742, 790}, true},
        {2, true, {1700, 100}, false},
    };
    for (const Case& c : cases) {
        const Screen& s = kScreens[c.screen];
        SCOPED_TRACE(std::string(s.name) + (c.leftHanded ? ", left-handed, " : ", ") +
                     std::to_string(c.at.x) + " " + std::to_string(c.at.y));
        dw::Input input;
        input.setScreenSize(s.width, s.height);
        input.setPixelRatio(s.ratio);
        EXPECT_EQ(JoystickBehaviour::inRegion(c.at, input, c.leftHanded), c.in);
    }
}

class RunningJump : public TouchScreen,
                    public ::testing::WithParamInterface<std::tuple<int, bool>> {};

// A running jump by two fingers: the stick held towards the run, a second finger taps the jump
// button. She jumps and keeps running the same way; the joystick never takes the jump button's
// finger, whatever the screen and on either hand's layout.
TEST_P(RunningJump, ByTwoFingers) {
    const Screen& s = kScreens[std::get<0>(GetParam())];
    const bool leftHanded = std::get<1>(GetParam());
    start(s, leftHanded);
    const dw::Vec2 jump = onScreen("TouchControls/jump button");
    // The jump button sits on the other side from the stick.
    EXPECT_EQ(jump.x < s.width / 2.0f, leftHanded);
    const float width = static_cast<float>(s.width);
    const dw::Vec2 stick{leftHanded ? 0.88f * width : 0.12f * width, 0.2f * s.height};
    play(touch(5, 0, "began", stick) + touch(6, 0, "moved", stick + dw::Vec2{150, 0}) +
         touch(40, 1, "began", jump) + touch(52, 1, "ended", jump));
    run(19);
    float apex = 0.0f;
    float slowest = 1e9f;
    for (int frame = 20; frame < 110; ++frame) {
        run(1);
        apex = std::max(apex, body->position().y - 87.5f);
        slowest = std::min(slowest, body->velocity().x);
    }
    EXPECT_GT(apex, 150.0f);
    EXPECT_GT(slowest, 400.0f);
    const dw::Vec2 base = onScreen("TouchControls/confines");
    EXPECT_NEAR(base.x, stick.x, 0.5f);
    EXPECT_NEAR(base.y, stick.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(ScreensAndHands, RunningJump,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool()));

// A double tap in the joystick's corner attacks and leaves the stick where it rests: she does
// not move, and the base is back on its resting place.
TEST_F(TouchScreen, ADoubleTapToAttackLeavesTheStickWhereItRests) {
    start(kScreens[0], false);
    const dw::Vec2 rest = onScreen("TouchControls/confines");
    const dw::Vec2 tap{150, 150};
    play(touch(60, 0, "began", tap) + touch(62, 0, "ended", tap) + touch(66, 0, "began", tap) +
         touch(68, 0, "ended", tap));
    run(66);
    const dw::Object* attack = scene->findPath("Yuri/attack");
    EXPECT_TRUE(attack->getComponent<dw::Animator>()->getBool(Attack::Attacking));
    run(10);
    EXPECT_EQ(onScreen("TouchControls/confines"), rest);
    EXPECT_EQ(onScreen("TouchControls/knob"), rest);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1.0f);
}

// Switching the layout in play moves the controls across and back; the lever button's speech
// bubble, which hangs below it, stays where it shows.
TEST_F(TouchScreen, TheLayoutSwitchesInPlay) {
    start(kScreens[1], false);
    loader.buildFromText(*scene, R"({"objects": [{"prefab": "LevelUi"}]})", "ui.scene.json");
    run(1);
    const auto x = [this](const char* path) {
        return scene->findPath(path)->transform().position().x;
    };
    const char* bubble = "Level UI/Lever Button/Speech Bubble Container";
    const float bubbleX = x(bubble);
    EXPECT_EQ(x("TouchControls/jump button"), 1700.0f);
    EXPECT_EQ(x("Level UI/Lever Button"), 1700.0f);
    for (const bool leftHanded : {true, false}) {
        dw::Settings settings = engine.settings();
        settings.leftHanded = leftHanded;
        engine.changeSettings(settings);
        run(2);
        const float side = leftHanded ? 220.0f : 1700.0f;
        EXPECT_EQ(x("TouchControls/jump button"), side);
        EXPECT_EQ(x("Level UI/Lever Button"), side);
        EXPECT_EQ(x("Level UI/Lever Button/Lever Icon"), side);
        EXPECT_EQ(x("TouchControls/confines"), leftHanded ? 1720.0f : 200.0f);
        EXPECT_EQ(x(bubble), bubbleX);
    }
}

// The lever button is a touch control (it shows, and takes the touch size and opacity, like the
// others), its speech bubble is not: the bubble shows to a player at the keys too.
TEST_F(TouchScreen, TheLeverButtonIsATouchControlAndItsBubbleIsNot) {
    start(kScreens[1], false);
    loader.buildFromText(*scene, R"({"objects": [{"prefab": "LevelUi"}]})", "ui.scene.json");
    const auto image = [this](const char* path) {
        return scene->findPath(path)->getComponent<dw::Image>();
    };
    EXPECT_TRUE(image("Level UI/Lever Button")->onTouchControls());
    EXPECT_TRUE(image("Level UI/Lever Button/Lever Icon")->onTouchControls());
    EXPECT_FALSE(
        image("Level UI/Lever Button/Speech Bubble Container/Speech Bubble")->onTouchControls());
    EXPECT_FALSE(image("Level UI/Quick Menu Button")->onTouchControls());
}

// The hint under her turns to the device in use while it shows: the touch line after a tap,
// the key line after a key; on the left-handed layout the touch line speaks of its sides.
class TouchHint : public TouchScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(TouchHint, FollowsTheDeviceInUse) {
    const bool leftHanded = GetParam();
    dw::StringTables::setAssetRoot(dw::defaultAssetRoot());
    dw::Localization::setSelectedLocale({"en"});
    start(kScreens[1], leftHanded);
    dw::Object& labelObject = scene->createObject("Tutorial");
    auto& label = labelObject.addComponent<dw::TextLabel>();
    auto& hint = scene->createObject("hint").addComponent<TutorialTrigger>();
    hint.tutorial = &label;
    hint.tutorialText = {"Tutorial", "run"};
    play("5 down d\n6 up d\n20 touch 0 began 1500 600\n22 touch 0 ended 1500 600\n"
         "40 down d\n");
    run(10);
    hint.reportTriggerEnter(*yuri);
    // The keys line names the bound keys, here the defaults.
    const std::string keys = "Run with A and D or the arrow keys.";
    EXPECT_EQ(label.text, keys);
    run(11);
    const dw::LocalizedString touchLine{"Tutorial", leftHanded ? "run_touch_left" : "run_touch"};
    EXPECT_EQ(label.text, touchLine.resolve());
    EXPECT_NE(label.text.find(leftHanded ? "right" : "left"), std::string::npos) << label.text;
    run(20);
    EXPECT_EQ(label.text, keys);
}

INSTANTIATE_TEST_SUITE_P(, TouchHint, ::testing::Bool(), [](const auto& info) {
    return info.param ? "LeftHanded" : "RightHanded";
});

// The layout is kept in Settings.json as "leftHanded"; a file without it is right-handed, and
// a value that is not true or false is an error naming the member.
TEST(LeftHandedSetting, KeptInTheSettingsFile) {
    dw::Settings s;
    s.leftHanded = true;
    EXPECT_TRUE(dw::settingsFromJson(dw::settingsToJson(s), "Settings.json").leftHanded);
    EXPECT_FALSE(dw::settingsFromJson("{}", "Settings.json").leftHanded);
    try {
        dw::settingsFromJson(R"({"leftHanded": 1})", "Settings.json");
        ADD_FAILURE() << "a number was taken for the layout";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("'leftHanded'"), std::string::npos) << e.what();
    }
}

/*
 * Drives levers, the button they share and the waterwheel through whole engine frames. A throw
 * comes from a scripted "c" or a direct button call, and its outcome is read from the lever's
 * `active`, the `Score::Levers` record and the saved file. The tests build their objects by hand,
 * run a frame or two so that contacts and states settle, then move the heroine or change something
 * and run again. Because a lever takes its state from the record, several tests simply insert a
 * name into it or clear it instead of pressing a key.
 */
#include "MechanismFixture.h"

#include "SpeechbubbleBehavior.h"
#include "waterwheel.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

using DefaultNamespace::Score;

namespace {

// Runs in Level 4 by default, where levers without webs can be thrown; the constructor arguments
// let a subclass use the same helpers under another level's rules.
class LeverTest : public MechanismFixture {
protected:
    explicit LeverTest(const std::string& scene = "Level 4", int index = 6)
        : MechanismFixture(scene, index) {}

    /// A web group as the levels have them: webs whose bodies the attack removes.
    dw::Object& addWebs(const std::string& name, int count) {
        // Each web holds its body as child 0, and `tearAll` and the gate tests rely on that
        // layout.
        dw::Object& group = add(name, {0.0f, 0.0f});
        for (int i = 0; i < count; ++i) {
            dw::Object& web = add("spiderweb", {0.0f, 0.0f}, &group);
            add("web sprite", {0.0f, 0.0f}, &web);
        }
        return group;
    }
    // Destroys the bodies and leaves the webs and the group standing. Every child of the group
    // must still have its body, since `child(0)` is used without a check.
    static void tearAll(dw::Object& group) {
        for (int i = 0; i < group.childCount(); ++i) {
            group.child(i)->child(0)->destroy();
        }
    }
    // Runs one frame more than the hold so that the release is played too: with 2, the key goes
    // down in frame 0 and up in frame 2, and three frames run. Without the last one the key would
    // still be held when the next press is scripted.
    void pressC(int frames = 2) {
        keys("0 down c\n" + std::to_string(frames) + " up c");
        engine.run(frames + 1);
    }
};

// Runs the same helpers in Level 3, where the web gate and the one-way rule of "lever 1" apply.
class Level3LeverTest : public LeverTest {
protected:
    Level3LeverTest() : LeverTest("Level 3", 5) {}
};

// A lever is thrown by "c" or by the button only while she stands at it; its name goes into
// the record and the file in the same frame.
TEST_F(LeverTest, ThrowsByKeyOrButtonOnlyWhenSheIsNearAndSavesItsNameAtOnce) {
    const struct {
        bool byButton;
        bool near;
    } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.byButton ? "button" : "key") + (c.near ? ", near" : ", away"));
        // Record, file and scene are renewed for each case; a name left in the record by the case
        // before would switch the new lever on before anyone throws it.
        Score::Levers.clear();
        std::filesystem::remove(folder / "SaveData.json");
        scene = &engine.scenes().createEmpty("Level 4", 6);
        LeverButton& button = addLeverButton();
        Lever& lever = addLever("mill lever", {0.0f, 0.0f});
        // The trigger area ends 100 units from the lever, so at 1000 her box of 90 units is well
        // clear of it.
        addPlayer(c.near ? dw::Vec2{0.0f, 0.0f} : dw::Vec2{1000.0f, 0.0f}, true);
        engine.run(2);
        EXPECT_EQ(lever.isProximate(), c.near);
        EXPECT_EQ(button.getComponent<dw::Button>()->interactable(), c.near);
        EXPECT_FALSE(lever.active);
        if (c.byButton) {
            button.PressLeverButton();
        } else {
            pressC();
        }
        EXPECT_EQ(lever.active, c.near);
        EXPECT_EQ(Score::Levers.contains("mill lever"), c.near);
        // The file is searched as plain text; one that was never written reads as an empty string
        // and so counts as not holding the name.
        EXPECT_EQ(savedFile().find("mill lever") != std::string::npos, c.near) << savedFile();
        engine.run(1);
        EXPECT_EQ(lever.active, c.near) << "the record keeps it";
    }
}

TEST_F(LeverTest, OnePressThrowsOnceAndTheNextThrowsBack) {
    addLeverButton();
    Lever& lever = addLever("mill lever", {0.0f, 0.0f});
    addPlayer({0.0f, 0.0f}, true);
    engine.run(2);
    // A lever that answered to the held key instead of the press would toggle in each of the 30
    // frames and end up off again.
    keys("0 down c\n30 up c");
    engine.run(31);
    EXPECT_TRUE(lever.active);
    pressC();
    EXPECT_FALSE(lever.active);
    EXPECT_FALSE(Score::Levers.contains("mill lever"));
    EXPECT_EQ(savedFile().find("mill lever"), std::string::npos);
}

TEST_F(LeverTest, HeldKeyWalkedToTheLeverThrowsOnlyAfterAFreshPress) {
    addLeverButton();
    Lever& lever = addLever("mill lever", {0.0f, 0.0f});
    dw::Object& yuri = addPlayer({1000.0f, 0.0f}, true);
    // She is moved after frames 0 to 2, so frames 3 to 6 pass at the lever with the old press
    // still held. The last ten frames, 7 to 16, hold the release at 10 and the fresh press at 12.
    keys("0 down c\n10 up c\n12 down c\n14 up c");
    engine.run(3);
    yuri.transform().setPosition({0.0f, 0.0f});
    engine.run(4);
    EXPECT_TRUE(lever.isProximate());
    EXPECT_FALSE(lever.active);
    engine.run(10);
    EXPECT_TRUE(lever.active);
}

TEST_F(LeverTest, ARecordedLeverIsOnWhenItsLevelIsBuiltAgainAndLeversOfOneNameAgree) {
    // Recorded before the levers exist, as when a level is entered again; one frame must be enough
    // for each lever to look up its own name.
    Score::Levers = {"mill lever"};
    Lever& a = addLever("mill lever", {0.0f, 0.0f});
    Lever& b = addLever("mill lever", {5000.0f, 0.0f});
    Lever& other = addLever("gate lever", {-5000.0f, 0.0f});
    engine.run(1);
    EXPECT_TRUE(a.active);
    EXPECT_TRUE(b.active);
    EXPECT_FALSE(other.active) << "never thrown is off, whatever it was at creation";
}

TEST_F(LeverTest, Lever1RemovesItsWebsWhileItIsOn) {
    dw::Object& webs = addWebs("lever 1 webs", 2);
    Lever& lever1 = addLever("lever 1", {0.0f, 0.0f});
    lever1.spiderwebs = webs.ref();
    engine.run(2);
    EXPECT_FALSE(lever1.spiderwebs.isDestroyed());
    // The name in the record is enough: there is no player and no key press in this test.
    Score::Levers.insert("lever 1");
    engine.run(2);
    EXPECT_TRUE(lever1.spiderwebs.isDestroyed());
}

// The web gate waits for the webs to be gone; the attack removes only the webs' bodies, so a
// group whose bodies are all gone opens it although the group itself is never removed.
TEST_F(Level3LeverTest, TheWebGateOpensOnceEveryWebOfItsGroupIsTorn) {
    addLeverButton();
    dw::Object& webs = addWebs("gate webs", 3);
    Lever& lever = addLever("gate lever", {0.0f, 0.0f});
    lever.spiderwebs = webs.ref();
    // Stands at the same spot and gets the same presses as `lever`, which shows that an unset web
    // reference does not count as torn webs.
    Lever& bare = addLever("bare lever", {0.0f, 0.0f});
    addPlayer({0.0f, 0.0f}, true);
    engine.run(2);
    pressC();
    EXPECT_FALSE(lever.active);
    EXPECT_FALSE(lever.keyDown()) << "a closed gate does not swallow the press";
    webs.child(0)->child(0)->destroy();
    webs.child(1)->child(0)->destroy();
    engine.run(1);
    pressC();
    EXPECT_FALSE(lever.active) << "one web is left";
    webs.child(2)->child(0)->destroy();
    engine.run(1);
    pressC();
    EXPECT_TRUE(lever.active);
    EXPECT_FALSE(bare.active) << "a lever without webs never opens its gate in Level 3";
}

// Once "lever 1" is on, "c" throws no lever in Level 3; the button still does, also on a lever
// "c" was pressed at (its key state is cleared when "c" is let go).
TEST_F(Level3LeverTest, Lever1MakesEveryLeverOneWayForTheKeyButNotForTheButton) {
    LeverButton& button = addLeverButton();
    dw::Object& webs1 = addWebs("lever 1 webs", 1);
    dw::Object& websA = addWebs("other webs", 1);
    Lever& lever1 = addLever("lever 1", {0.0f, 0.0f});
    lever1.spiderwebs = webs1.ref();
    Lever& other = addLever("other lever", {3000.0f, 0.0f});
    other.spiderwebs = websA.ref();
    dw::Object& yuri = addPlayer({0.0f, 0.0f}, true);
    // Both groups are torn beforehand so that the web gates are open, and a refused throw can only
    // come from the one-way rule.
    tearAll(webs1);
    tearAll(websA);
    engine.run(2);
    // Two frames leave the key held while the one-way flags are checked; the five frames after
    // them play the release, so the press at the second lever is a fresh one.
    keys("0 down c\n5 up c");
    engine.run(2);
    EXPECT_TRUE(lever1.active);
    EXPECT_TRUE(lever1.OneWayed);
    EXPECT_TRUE(other.OneWayed);
    engine.run(5);
    yuri.transform().setPosition({3000.0f, 0.0f});
    engine.run(2);
    pressC();
    EXPECT_FALSE(other.active);
    EXPECT_EQ(button.targetLever(), &other.object());
    button.PressLeverButton();
    EXPECT_TRUE(other.active);
}

TEST_F(LeverTest, LeavingALeverClearsTheButtonsTargetAndHidesIt) {
    LeverButton& button = addLeverButton();
    dw::Object& face = add("face", {0.0f, 0.0f}, &button.object());
    auto& image = face.addComponent<dw::Image>();
    // The button switches the images in this list, so the face has to be entered here for its
    // state to tell anything.
    button.images.push_back(&image);
    addLever("a", {0.0f, 0.0f});
    dw::Object& yuri = addPlayer({0.0f, 0.0f}, true);
    engine.run(2);
    EXPECT_TRUE(image.enabled());
    EXPECT_NE(button.targetLever(), nullptr);
    yuri.transform().setPosition({2000.0f, 0.0f});
    engine.run(2);
    EXPECT_EQ(button.targetLever(), nullptr);
    EXPECT_FALSE(image.enabled());
    // With no target the press must change nothing, so the record stays empty.
    button.PressLeverButton();
    EXPECT_TRUE(Score::Levers.empty());
}

// The wheel: the hint once its webs are gone; turning, sound and the comment once the lever is
// on; the comment down after five seconds, and never again in this visit.
TEST_F(LeverTest, TheWaterwheelTurnsOnItsLeverAndCommentsOnce) {
    // The wheel is handed no reference to this object, so the name has to stay as it is.
    dw::Object& hint = addTrigger("lever tutorial", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto* hintBox = hint.getComponent<dw::BoxCollider2D>();
    hintBox->setEnabled(false);
    dw::Object& container = add("Speech Bubble Container", {0.0f, 0.0f});
    container.setActive(false);
    dw::Object& bubbleObject = add("Speech Bubble", {0.0f, 0.0f}, &container);
    auto& bubble = bubbleObject.addComponent<Speechbubble>();
    dw::Object& label = add("Speech Text", {0.0f, 0.0f}, &bubbleObject);
    bubble.text = &label.addComponent<dw::TextLabel>();
    dw::Object& webs = addWebs("wheel webs", 2);
    Lever& lever = addLever("wheel lever", {5000.0f, 0.0f});
    dw::Object& still = add("wheel", {0.0f, 0.0f});
    auto& stillSprite = still.addComponent<dw::SpriteRenderer>();
    dw::Object& turning = add("wheel turning", {0.0f, 0.0f});
    auto& turningSprite = turning.addComponent<dw::SpriteRenderer>();
    turningSprite.setEnabled(false);
    dw::Object& wheelObject = add("waterwheel", {0.0f, 0.0f});
    auto& water = wheelObject.addComponent<dw::AudioSource>();
    water.setClip(&dw::AudioClips::get("sfx/waterwheel.wav"));
    auto& wheel = wheelObject.addComponent<Waterwheel>();
    wheel.waterwheelSprite = still.ref();
    wheel.waterwheel = turning.ref();
    wheel.lever = lever.object().ref();
    wheel.spiderwebs = webs.ref();
    wheel.waterAudio = &water;
    wheel.speechbubble = &bubble;
    wheel._waterwheelSpeechBubble = {"Speech", "level3_waterwheel"};
    engine.run(2);
    EXPECT_FALSE(hintBox->enabled());
    tearAll(webs);
    engine.run(1);
    EXPECT_TRUE(hintBox->enabled());
    EXPECT_FALSE(wheel.turning());

    // A single frame has to carry the change from the record through the lever to the wheel.
    Score::Levers.insert("wheel lever");
    engine.run(1);
    EXPECT_TRUE(wheel.turning());
    EXPECT_FALSE(stillSprite.enabled());
    EXPECT_TRUE(turningSprite.enabled());
    EXPECT_TRUE(container.activeSelf());
    EXPECT_EQ(bubble.text->text, wheel._waterwheelSpeechBubble.resolve());
    // The six-second bound only stops the loop if the comment never closes. The checks after it
    // allow the closing to come at most 0.05 s late, which is three frames at 60 a second.
    const double shown = engine.time().time();
    while (container.activeSelf() && engine.time().time() < shown + 6.0) {
        engine.run(1);
    }
    EXPECT_GT(engine.time().time() - shown, Waterwheel::kCommentSeconds);
    EXPECT_LT(engine.time().time() - shown, Waterwheel::kCommentSeconds + 0.05);
    EXPECT_EQ(bubble.text->text, "");
    Score::Levers.clear();
    engine.run(30);
    Score::Levers.insert("wheel lever");
    engine.run(30);
    EXPECT_FALSE(container.activeSelf()) << "the comment comes once per visit";
    EXPECT_TRUE(wheel.turning()) << "a turning wheel never stops";
}

} // namespace

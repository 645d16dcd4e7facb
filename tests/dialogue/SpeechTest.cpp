/*
 * Checks how spoken lines appear in a speech bubble, time out and give way to a dialogue, and how
 * tutorial hints follow the player in and out of an area. The fixture builds a lever button with a
 * nested bubble; a trigger placed by a test finds that bubble in its first frame, then shows the
 * container and hands its line to the bubble. Two clocks run side by side: the bubble's own
 * time-out, which hides the bubble object, and the trigger's timeActive, which hides the container
 * around it. Entries and exits are reported by direct calls, so time passes only when a test steps
 * frames, sixty to the second.
 */
#include "DialogueFixture.h"
#include "SpeechTrigger.h"
#include "SpeechbubbleBehavior.h"
#include "TutorialTrigger.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"

namespace {

// The bubble where the game keeps it: "Lever button" / child 1 (the container) / child 0.
class Speech : public DialogueTest {
protected:
    void SetUp() override {
        engine.addSystem(std::make_unique<dw::Physics>());
        enter("Level 1");
        dw::Object& lever = scene->createObject("Lever Button");
        lever.setTag("Lever button");
        // Created before the container so that the container becomes child 1; without it the
        // bubble would no longer sit at the place described above.
        scene->createObject("Icon", &lever);
        container = &scene->createObject("Bubble Container", &lever);
        // Starts hidden, so a trigger test can see the trigger show it. Tests that call
        // PlayerSpeech directly must activate it themselves.
        container->setActive(false);
        bubbleObject = &scene->createObject("Bubble", container);
        bubbleLabel = &scene->createObject("Text", bubbleObject).addComponent<dw::TextLabel>();
        bubble = &bubbleObject->addComponent<Speechbubble>();
        bubble->text = bubbleLabel;
        player = &scene->createObject("Yuri");
        player->setTag("Player");
    }

    // Builds a trigger whose Start has already run. Tests set timeActive and barrier on the
    // result, after that first frame. A non-empty `second` fills the second part, while the tag is
    // what `doubleBubble` adds.
    SpeechTrigger& trigger(const std::string& key, const std::string& second = "",
                           bool doubleBubble = false) {
        dw::Object& o = scene->createObject("speech " + key);
        if (doubleBubble) {
            o.setTag("double bubble");
        }
        box = &o.addComponent<dw::BoxCollider2D>();
        box->setTrigger(true);
        SpeechTrigger& t = o.addComponent<SpeechTrigger>();
        // Whatever the scene set, the trigger takes the bubble under the lever button.
        t.speechbubble = player->ref();
        t.text = {"Bubble", key};
        if (!second.empty()) {
            t.doublebubblept2 = {"Bubble", second};
        }
        step(); // Start: the trigger finds the bubble
        return t;
    }
    /// Steps whole seconds of game time.
    void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }

    dw::Object* container = nullptr;
    dw::Object* bubbleObject = nullptr;
    dw::TextLabel* bubbleLabel = nullptr;
    Speechbubble* bubble = nullptr;
    dw::Object* player = nullptr;
    // The collider of the trigger made last: each call of trigger() overwrites it.
    dw::BoxCollider2D* box = nullptr;
};

TEST_F(Speech, BubbleTimesOutAfterMoreThanEightAndAHalfSeconds) {
    container->setActive(true);
    bubble->PlayerSpeech("Hello", 1.2f, false);
    // 8.5 s is 510 frames, and the line still shows; two frames more carry it past the limit.
    seconds(8.5);
    EXPECT_EQ(bubbleLabel->text, "Hello");
    EXPECT_TRUE(bubbleObject->activeSelf());
    step(2);
    EXPECT_EQ(bubbleLabel->text, "");
    EXPECT_FALSE(bubbleObject->activeSelf());
    EXPECT_TRUE(container->activeSelf()) << "only the bubble itself goes";
    // Nothing brings it back during this visit: a later line leaves it hidden.
    bubble->PlayerSpeech("Again", 0.8f, false);
    // The container is still active here, so it is the bubble object's own inactive state that
    // hides the line.
    EXPECT_FALSE(bubbleObject->activeInHierarchy());
}

TEST_F(Speech, NewLineRestartsTheTimeOutAndADoubleBubbleWaits) {
    container->setActive(true);
    bubble->PlayerSpeech("One", 1.0f, false);
    seconds(6);
    bubble->PlayerSpeech("Two", 1.0f, false);
    // Twelve seconds after "One", well past the time-out, but only six after "Two".
    seconds(6);
    EXPECT_EQ(bubbleLabel->text, "Two");
    bubble->PlayerSpeech("Wait for me", 1.0f, true);
    seconds(30);
    EXPECT_EQ(bubbleLabel->text, "Wait for me");
    EXPECT_TRUE(bubbleObject->activeSelf());
}

TEST_F(Speech, SingleLineShowsForTimeActiveThenHidesAndTheTriggerGoesQuiet) {
    SpeechTrigger& t = trigger("first");
    t.timeActive = 2.0f;
    // The trigger was given the player as its bubble, so this proves that Start replaced the
    // reference.
    EXPECT_EQ(t.speechbubble.get(), bubbleObject);
    t.reportTriggerEnter(scene->createObject("rock")); // not the player
    EXPECT_FALSE(container->activeSelf());
    t.reportTriggerEnter(*player);
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(bubbleLabel->text, "Did something drip?");
    EXPECT_TRUE(t.active);
    seconds(2);
    EXPECT_TRUE(container->activeSelf());
    step(2);
    EXPECT_FALSE(t.active);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(bubbleLabel->text, "");
    EXPECT_FALSE(box->enabled()) << "without a barrier the trigger fires once";
}

TEST_F(Speech, BarrierKeepsTheTriggerAndEveryEntryRestartsTheLine) {
    SpeechTrigger& t = trigger("first");
    t.barrier = true;
    t.timeActive = 3.0f;
    t.reportTriggerEnter(*player);
    seconds(2);
    t.reportTriggerEnter(*player);
    // Four seconds after the first entry, beyond the 3 s of timeActive, but two after the second.
    // The next 1.5 s bring that to 3.5, and the line goes.
    seconds(2);
    EXPECT_TRUE(container->activeSelf()) << "the second entry restarted the time";
    seconds(1.5);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(box->enabled());
    t.reportTriggerEnter(*player);
    EXPECT_TRUE(container->activeSelf());
}

TEST_F(Speech, DoubleBubbleShowsBothPartsThenHides) {
    SpeechTrigger& t = trigger("first", "second", true);
    t.barrier = true; // a double bubble ignores it
    t.timeActive = 9.0f;
    t.reportTriggerEnter(*player);
    seconds(9); // longer than the bubble's own time-out: the first part waits
    step(2);
    EXPECT_EQ(bubbleLabel->text, "That was me.");
    EXPECT_TRUE(container->activeSelf());
    EXPECT_TRUE(bubbleObject->activeSelf());
    EXPECT_FALSE(box->enabled());
    // The trigger moves the second part into its own text, so the first key is gone from it
    // afterwards.
    EXPECT_EQ(t.text, (dw::LocalizedString{"Bubble", "second"}));
    seconds(9);
    step(2);
    EXPECT_FALSE(t.active);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(bubbleLabel->text, "");
}

TEST_F(Speech, DoubleBubbleWhosePartsReadAlikeShowsOne) {
    // "same" and "same2" read alike in English and differ in German.
    for (const char* locale : {"en", "de"}) {
        dw::Localization::setSelectedLocale({locale});
        SpeechTrigger& t = trigger("same", "same2", true);
        t.timeActive = 1.0f;
        t.reportTriggerEnter(*player);
        // 62 frames are the one second of timeActive plus two to spare. In English the trigger is
        // finished by then; in German the second part has just begun and needs the next 62.
        step(62);
        EXPECT_EQ(t.active, std::string(locale) == "de") << locale;
        EXPECT_EQ(container->activeSelf(), std::string(locale) == "de") << locale;
        step(62);
        EXPECT_FALSE(t.active) << locale;
    }
}

TEST_F(Speech, LongTimeActiveIsCutOffByTheBubble) {
    SpeechTrigger& t = trigger("first");
    t.timeActive = 12.0f;
    t.reportTriggerEnter(*player);
    // At 9 s the bubble has timed out by itself while the trigger still counts; at 13 s the
    // trigger's 12 are over too and the container goes.
    seconds(9);
    EXPECT_FALSE(bubbleObject->activeSelf());
    EXPECT_TRUE(t.active);
    seconds(4);
    EXPECT_FALSE(t.active);
    EXPECT_FALSE(container->activeSelf());
}

TEST_F(Speech, AnotherCallerReplacesTheLineAndTheTriggerStillHidesOnTime) {
    SpeechTrigger& t = trigger("first");
    t.timeActive = 4.0f;
    t.reportTriggerEnter(*player);
    seconds(1);
    bubble->PlayerSpeech("A drop!", 1.2f, false);
    EXPECT_EQ(bubbleLabel->text, "A drop!");
    // One second plus three makes the trigger's four, counted from the entry: the other caller's
    // line does not extend them.
    seconds(3);
    step(2);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(bubbleLabel->text, "");
}

TEST_F(DialogueTest, TutorialHintShowsWhileThePlayerIsInside) {
    enter("Level 1");
    dw::Object& hint = scene->createObject("Tutorial");
    hint.setActive(false);
    dw::TextLabel& label = hint.addComponent<dw::TextLabel>();
    dw::Object& player = scene->createObject("Yuri");
    player.setTag("Player");
    dw::Object& stranger = scene->createObject("spider");
    auto area = [&](const char* key) -> TutorialTrigger& {
        TutorialTrigger& t = scene->createObject(key).addComponent<TutorialTrigger>();
        t.tutorial = &label;
        t.tutorialText = {"Hint", key};
        return t;
    };
    TutorialTrigger& run = area("run");
    TutorialTrigger& jump = area("jump");

    run.reportTriggerEnter(stranger);
    EXPECT_FALSE(hint.activeSelf());
    run.reportTriggerEnter(player);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(label.text, "Run!");
    // The player has not left "run" yet: the area entered last sets the text.
    jump.reportTriggerEnter(player);
    EXPECT_EQ(label.text, "Jump!");
    run.reportTriggerExit(stranger);
    EXPECT_TRUE(hint.activeSelf());
    // Leaving "run" clears the shared label even though "jump" wrote the text on it and was not
    // left.
    run.reportTriggerExit(player);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_EQ(label.text, "");
    // The text is looked up on entry, so a locale chosen after the trigger was set up still
    // applies.
    dw::Localization::setSelectedLocale({"ka"});
    jump.reportTriggerEnter(player);
    EXPECT_EQ(label.text, "ახტი!");
}

} // namespace

// An open dialogue has the floor: the bubble is not drawn over its box while it lasts, and its
// line comes back when the dialogue closes, if it still has time.
TEST_F(Speech, TheBubbleHidesWhileADialogueIsOpen) {
    buildDialogUi();
    dw::Image& back = bubbleObject->addComponent<dw::Image>();
    container->setActive(true);
    // Passing true makes the line wait, so the bubble's time-out cannot end it while the dialogue
    // is typed out.
    bubble->PlayerSpeech("Did something drip?", 1.0f, true);
    step();
    EXPECT_TRUE(back.enabled());
    EXPECT_TRUE(bubbleLabel->enabled());
    manager->ShowDialog({block("You", "hottie hey", {"one"})});
    step();
    // Only the image and the label are switched off; the text stays in the label, ready to be
    // drawn again.
    EXPECT_FALSE(back.enabled());
    EXPECT_FALSE(bubbleLabel->enabled());
    typeOut();
    press("space");
    step(2);
    ASSERT_FALSE(manager->dialogActive);
    EXPECT_TRUE(back.enabled());
    EXPECT_TRUE(bubbleLabel->enabled());
    EXPECT_EQ(bubbleLabel->text, "Did something drip?");
}

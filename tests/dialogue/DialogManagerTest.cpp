/*
 * Drives DialogManager frame by frame through a hand-built dialogue box and the short lines of the
 * "Talk" test table. ShowDialog() opens the box and begins the first line, frames type it, and a
 * key or tap completes it or moves on to the next line or block until the last press closes the
 * box and saves. The active scene's name selects special rules for fades and for the quick menu. A
 * test therefore enters its scene first, then builds the box, then shows a dialogue.
 */
#include "DialogueFixture.h"

#include "engine/platform/DataFiles.h"
#include "engine/ui/Utf8.h"

#include <nlohmann/json.hpp>

namespace {

using DS = DefaultNamespace::Score;

// Uses "Level 2" because neither the early figure fade nor the Level 7 screen fade applies there,
// so lines and portraits can be tested alone.
class Typing : public DialogueTest {
protected:
    void SetUp() override {
        enter("Level 2");
        buildDialogUi();
    }
};

// Letters typed after n frames of a line started between frames: the first at once, then one
// every 1/35 s of game time.
struct TypingCase {
    // Counted from the start of the line, not from the previous case, so the cases must stay in
    // ascending order.
    int frames;
    std::size_t letters;
};

TEST_F(Typing, ThirtyFiveLettersASecond) {
    // At 60 frames a second, n frames give 1 + floor((n - 1) * 35 / 60) letters, as the first
    // frame adds no time. For 2 frames that is 0.58, still 1 letter; for 3 it is 1.17, so 2; for
    // 31 it is 17.5, so 18.
    const TypingCase cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {31, 18}, {61, 36}, {121, 71}};
    manager->ShowDialog({block("You", "hottie hey", {"long"})});
    int done = 0;
    for (const TypingCase& c : cases) {
        // Steps only the difference to the case before: from 3 to 31 frames that is 28. The first
        // case steps nothing and sees the letter ShowDialog() itself put up.
        step(c.frames - done);
        done = c.frames;
        EXPECT_EQ(dw::utf8Length(label->text), c.letters) << "after " << c.frames << " frames";
    }
    typeOut();
    EXPECT_EQ(label->text, dw::Localization::text("Talk", "long"));
}

TEST_F(Typing, NeverSplitsACharacter) {
    // Selected before ShowDialog(), so that both the expected text and the typed line are the
    // Georgian ones.
    dw::Localization::setSelectedLocale({"ka"});
    const std::string full = dw::Localization::text("Talk", "long");
    manager->ShowDialog({block("Yuri", "yuri hm", {"long"})});
    std::size_t last = 0;
    while (manager->isWriting()) {
        const std::string& t = label->text;
        ASSERT_EQ(full.compare(0, t.size(), t), 0) << "not a prefix: " << t;
        // Every prefix ends on a whole Georgian letter (three bytes) or an ASCII one.
        std::size_t pos = 0;
        // decodeUtf8() moves pos past the letter it reads, and a letter cut in the middle would
        // come back as the replacement character.
        while (pos < t.size()) {
            ASSERT_NE(dw::decodeUtf8(t, pos), dw::kReplacementCharacter);
        }
        // The subtraction is unsigned, so a text that became shorter would wrap round to a huge
        // number and fail here too.
        EXPECT_LE(dw::utf8Length(t) - last, 1u) << "more than one letter in a frame";
        last = dw::utf8Length(t);
        step();
    }
    EXPECT_EQ(label->text, full);
}

TEST_F(Typing, SceneRateOtherThan35ShowsTheFirstLineWhole) {
    // Set before ShowDialog(), as a rate saved in a scene would be. It affects the first line
    // alone: starting the second puts the rate back to 35.
    manager->lettersPerSecond = 20;
    manager->ShowDialog({block("You", "hottie hey", {"long", "two"})});
    EXPECT_EQ(label->text, dw::Localization::text("Talk", "long"));
    EXPECT_FALSE(manager->isWriting());
    press("space");
    step(2);
    EXPECT_EQ(manager->lettersPerSecond, 35);
    // Two frames are too few for a second letter, so only the first one of the new line is up.
    EXPECT_EQ(label->text, "W");
}

class Advance : public Typing {};

TEST_F(Advance, TapCompletesTheLineThenShowsTheNext) {
    manager->ShowDialog({block("You", "hottie hey", {"long", "two"})});
    // Five frames type three letters (1 + floor(4 * 35 / 60)), which leaves the line unfinished
    // for the first tap.
    step(5);
    ASSERT_TRUE(manager->isWriting());
    tapAndLift();
    // The first tap raises the rate so that the rest of the line appears at once, and it does not
    // also turn the line. The second tap turns it and restores the normal rate.
    EXPECT_EQ(manager->lettersPerSecond, DialogManager::kInstantRate);
    EXPECT_EQ(label->text, dw::Localization::text("Talk", "long"));
    EXPECT_FALSE(manager->isWriting());
    EXPECT_EQ(manager->currentLine, 0);
    tapAndLift();
    EXPECT_EQ(manager->currentLine, 1);
    EXPECT_EQ(manager->lettersPerSecond, 35);
    EXPECT_TRUE(label->text.starts_with("W"));
}

TEST_F(Advance, SpaceAndReturnBothAdvance) {
    manager->ShowDialog({block("You", "hottie hey", {"one", "two", "three"})});
    typeOut();
    press("space");
    step(2);
    EXPECT_EQ(manager->currentLine, 1);
    typeOut();
    press("return");
    step(2);
    EXPECT_EQ(manager->currentLine, 2);
}

TEST_F(Advance, TapsHigherThan500PixelsDoNothingAndKeysFollowTheLastTouch) {
    manager->ShowDialog({block("You", "hottie hey", {"one", "two", "three"})});
    typeOut();
    // The limit is inclusive: 500.5 is refused here, while exactly 500 is accepted below.
    tapAndLift(500.5f);
    EXPECT_EQ(manager->currentLine, 0);
    // A key is checked against the height of the last touch, even with no finger down, so it stays
    // without effect until a lower touch has been read.
    press("space");
    step(2);
    EXPECT_EQ(manager->currentLine, 0) << "the last touch read lay above 500 pixels";
    tapAndLift(500.0f);
    EXPECT_EQ(manager->currentLine, 1);
    typeOut();
    press("space");
    step(2);
    EXPECT_EQ(manager->currentLine, 2);
}

TEST_F(Advance, HeldFingerAdvancesOnce) {
    manager->ShowDialog({block("You", "hottie hey", {"one", "two", "three"})});
    typeOut();
    finger(dw::TouchPhase::Began, 100.0f);
    // The touch counts when it begins. Holding it for 30 more frames must neither complete nor
    // turn a line.
    step(30);
    EXPECT_EQ(manager->currentLine, 1);
    // A second finger while the first stays down does nothing either.
    finger(dw::TouchPhase::Began, 100.0f, 1);
    step(30);
    EXPECT_EQ(manager->currentLine, 1);
    finger(dw::TouchPhase::Ended, 100.0f);
    finger(dw::TouchPhase::Ended, 100.0f, 1);
    // Both fingers have to be gone before the next tap counts as a new one.
    step(2);
    // The second line, "Who is there?", has 13 letters and needs about 22 frames. Some 60 have
    // passed, so this tap turns the line instead of completing it.
    tapAndLift();
    EXPECT_EQ(manager->currentLine, 2);
}

struct GateCase {
    const char* scene;
    // Whether presses still turn lines while the quick menu button is not interactable.
    bool advances;
};

// GoogleTest finds this by argument type and prints the scene's name. Without it a failing case
// would be shown as raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.scene;
}

class QuickMenuGate : public DialogueTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(QuickMenuGate, OpenQuickMenuHoldsTheDialogue) {
    enter(GetParam().scene);
    buildDialogUi();
    manager->ShowDialog({block("You", "hottie hey", {"one", "two", "three"})});
    typeOut();
    // A button that is not interactable is how the manager sees an open quick menu.
    quickMenu->setInteractable(false);
    tapAndLift();
    typeOut();
    press("return");
    step(2);
    // One tap and one key were sent. Where the menu holds the dialogue both are dropped, not
    // stored for later, and the line stays 0; elsewhere both count and it is 2.
    const int expected = GetParam().advances ? 2 : 0;
    EXPECT_EQ(manager->currentLine, expected);
    quickMenu->setInteractable(true);
    typeOut();
    press("space");
    step(2);
    EXPECT_EQ(manager->currentLine, expected + 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, QuickMenuGate,
                         ::testing::Values(GateCase{"Level 1", false}, GateCase{"Level 5", false},
                                           GateCase{"Darkness", true}),
                         [](const auto& info) {
                             std::string n = info.param.scene;
                             // GoogleTest allows no spaces in test names, so "Level 1" becomes
                             // "Level1".
                             std::erase(n, ' ');
                             return n;
                         });

class Portraits : public Typing {
protected:
    // Advances to the next block and reports "<yuri slot>|<voice slot>", each the sprite shown or
    // "off".
    std::string slots() const {
        // An enabled image without a sprite gives an empty name, which stays distinct from "off".
        auto slot = [](const dw::Image& i) { return i.enabled() ? shown(i) : std::string("off"); };
        return slot(*yuriImage) + "|" + slot(*hottieImage);
    }
    void next() {
        // A press during typing would only complete the line, so it is typed out first and each
        // call turns exactly one line.
        typeOut();
        press("space");
        step(2);
    }
};

TEST_F(Portraits, EachBlockShowsItsSpeaker) {
    manager->ShowDialog({
        block("You", "hottie oh", {"one"}),
        block("Yuri", "yuri argh", {"one"}),
        block("Yuri", "hottie yes", {"one"}), // not one of Yuri's: her last face stays
        block("You", "hottie yes", {"one"}),
        block("Yuri ", "yuri yay", {"one"}),
        block("Stranger", "hottie hey", {"one"}),
        block("Yuri", "yuri hach", {"one"}),
    });
    EXPECT_TRUE(box->activeSelf());
    EXPECT_TRUE(figure->activeSelf());
    // One reading after ShowDialog() and one after each of six presses make seven, one per block.
    // The last block is still open at the end.
    std::vector<std::string> seen{slots()};
    for (int i = 0; i < 6; ++i) {
        next();
        seen.push_back(slots());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "off|portraits/hottie_oh",
                        "portraits/yuri_argh|off",
                        "portraits/yuri_argh|off",
                        "off|portraits/hottie_yes",
                        "off|off",
                        "off|off", // later blocks show the voice only for "You"
                        "portraits/yuri_hach|off",
                    }));
}

TEST_F(Portraits, FirstBlockShowsTheVoiceForAnyOtherName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Stranger", "off|portraits/hottie_hey"},
        {"Yuri ", "off|off"},
        {"Yuri", "portraits/yuri_yes|off"},
    };
    for (const auto& [name, expected] : cases) {
        manager->ShowDialog({block(name, name[0] == 'S' ? "hottie hey" : "yuri yes", {"one"})});
        EXPECT_EQ(slots(), expected) << name;
        next();
        // ShowDialog() is ignored while a dialogue shows, so a box left open would make the next
        // case read the old portraits.
        ASSERT_FALSE(manager->dialogActive);
    }
}

class Finishing : public Typing {};

TEST_F(Finishing, ClosesTheBoxRecordsTheSceneOnceAndSaves) {
    step(); // the manager finds its save component
    // Finishing the same scene twice must leave one entry in the record, both in memory and in the
    // saved file.
    for (int round = 0; round < 2; ++round) {
        manager->ShowDialog(
            {block("You", "hottie hey", {"one"}), block("Yuri", "yuri yay", {"four"})});
        // Two blocks of one line each take two presses to close.
        for (int i = 0; i < 2; ++i) {
            typeOut();
            press("space");
            step(2);
        }
        EXPECT_FALSE(manager->dialogActive);
        EXPECT_FALSE(box->activeSelf());
        EXPECT_FALSE(yuriImage->enabled());
        EXPECT_FALSE(hottieImage->enabled());
        EXPECT_TRUE(figure->activeSelf()) << "the figure stays, faded";
    }
    const int index = engine.scenes().buildIndexOf("Level 2");
    EXPECT_EQ(DS::FinishedDialogues.size(), 1u);
    EXPECT_TRUE(DS::FinishedDialogues.contains(index));
    const auto saved =
        nlohmann::json::parse(dw::readWholeFile(dw::persistentDataPath() / "SaveData.json"));
    EXPECT_EQ(saved["FinishedDialogues"], nlohmann::json::array({index}));
}

TEST_F(Finishing, ThePadPressThatClosesTheBoxIsNoJump) {
    step();
    manager->ShowDialog({block("You", "hottie hey", {"one"})});
    typeOut();
    // The pad's A holds "w" and "space" together.
    events->queued.push_back(dw::InputEvent::keyDown("w"));
    // Only key-down events are queued, so both keys are still held when the box closes.
    events->queued.push_back(dw::InputEvent::keyDown("space"));
    step();
    EXPECT_FALSE(manager->dialogActive);
    // The manager's closing press hides "w" although it is down, and it stays hidden until the key
    // is released. The box closing under the player's thumb would otherwise start a jump.
    EXPECT_FALSE(dw::input().getKey("w"));
    step();
    EXPECT_FALSE(dw::input().getKey("w")) << "still held, and seen as a jump";
    events->queued.push_back(dw::InputEvent::keyUp("w"));
    events->queued.push_back(dw::InputEvent::keyUp("space"));
    step();
    press("w");
    // One step only, because getKeyDown() is true just in the frame where the key goes down.
    step();
    EXPECT_TRUE(dw::input().getKeyDown("w")) << "the next press is a jump again";
}

TEST_F(Finishing, ShowDialogWhileShowingIsIgnored) {
    manager->ShowDialog({block("You", "hottie hey", {"one", "two"})});
    manager->ShowDialog({block("Yuri", "yuri argh", {"three"})});
    typeOut();
    EXPECT_EQ(label->text, "Hi!");
    EXPECT_TRUE(hottieImage->enabled());
}

TEST_F(Finishing, EmptyDialogueShowsNothing) {
    manager->ShowDialog({});
    // A dialogue whose block has no lines is treated like one with no blocks: the box never opens.
    manager->ShowDialog({Dialog("You", "hottie hey", {})});
    EXPECT_FALSE(manager->dialogActive);
    EXPECT_FALSE(box->activeSelf());
}

// Yuri's figure fades out when the last block begins in "Level 1" and "Level 3"; elsewhere, and
// for a dialogue of one block, when the dialogue finishes.
struct FadeCase {
    const char* scene;
    int blocks;
    int fadedFromBlock; // the block at whose start the figure is faded; `blocks` for the end
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.scene << ", " << c.blocks << " blocks";
}

class FigureFade : public DialogueTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FigureFade, FadesAtTheLastBlockOrAtTheEnd) {
    const FadeCase& c = GetParam();
    enter(c.scene);
    buildDialogUi();
    std::vector<Dialog> dialogue;
    for (int i = 0; i < c.blocks; ++i) {
        // The speakers alternate, so the last block may need either portrait, depending on the
        // number of blocks.
        dialogue.push_back(block(i % 2 ? "Yuri" : "You", i % 2 ? "yuri hm" : "hottie oh", {"one"}));
    }
    manager->ShowDialog(dialogue);
    // Runs once more than there are blocks: the pass with b equal to c.blocks checks the state
    // after closing, and its own press finds no dialogue to advance.
    for (int b = 0; b <= c.blocks; ++b) {
        const bool faded = b >= c.fadedFromBlock;
        EXPECT_EQ(figureAnimator->getBool(DialogManager::Fade), faded) << "block " << b;
        // The flag alone is not the whole fade: the weight of the animator's layer 1 is raised
        // together with it.
        EXPECT_EQ(figureAnimator->getLayerWeight(1), faded ? 100.0f : 0.0f) << "block " << b;
        // Left out when the fade comes at the end, where no block remains to show a portrait.
        if (b == c.fadedFromBlock && b < c.blocks && c.blocks > 1) {
            // The last block's portrait shows again after the fade hid both.
            EXPECT_TRUE(yuriImage->enabled() || hottieImage->enabled());
        }
        typeOut();
        press("space");
        step(2);
    }
    EXPECT_FALSE(manager->dialogActive);
}

// With 3 blocks "Level 1" fades at index 2, the last block, while "Level 2" fades at 3, after the
// end. A single block in "Level 1" has its last block first, so it too waits for the end, at 1.
INSTANTIATE_TEST_SUITE_P(Scenes, FigureFade,
                         ::testing::Values(FadeCase{"Level 1", 3, 2}, FadeCase{"Level 3", 2, 1},
                                           FadeCase{"Level 1", 1, 1}, FadeCase{"Level 2", 3, 3},
                                           FadeCase{"Darkness", 4, 4}),
                         [](const auto& info) {
                             std::string n = info.param.scene;
                             std::erase(n, ' ');
                             return n + "_" + std::to_string(info.param.blocks) + "blocks";
                         });

class LevelSeven : public DialogueTest {
protected:
    void build(int blocks) {
        enter("Level 7");
        buildDialogUi();
        std::vector<Dialog> dialogue;
        for (int i = 0; i < blocks; ++i) {
            // Two lines a block, so a fade that replaces a block's first line can be told from one
            // that skips the block.
            dialogue.push_back(block("You", "hottie hey", {"one", "two"}));
        }
        manager->ShowDialog(dialogue);
    }
    void next() {
        typeOut();
        press("space");
        step(2);
    }
};

TEST_F(LevelSeven, FifthBlockFromTheEndFadesAndTheFadeBringsTheSpecialText) {
    // Six is the smallest number that fades: the fifth block from the end is then block 1, reached
    // after two presses.
    build(6);
    next(); // line 2 of block 0
    EXPECT_FALSE(fadeAnimator->getBool(DialogManager::Fade1));
    next(); // block 1 = the fifth from the end
    EXPECT_TRUE(fadeAnimator->getBool(DialogManager::Fade1));
    EXPECT_EQ(manager->currentDialog, 1);
    EXPECT_EQ(label->text, "") << "the block's first line is not typed";
    EXPECT_FALSE(manager->isWriting());

    // Called by hand at the point where the game's fade animation would call it.
    manager->SetTextAfterFade();
    EXPECT_EQ(label->text, "And then it was light.");
    fadeAnimator->setBool(DialogManager::Fade1, false); // the fade's StopFade
    next(); // the fade's line stood in for the block's first: on to its second
    typeOut();
    EXPECT_EQ(manager->currentLine, 1);
    EXPECT_EQ(label->text, "Who is there?");
    next();
    typeOut();
    EXPECT_EQ(manager->currentDialog, 2);
    EXPECT_EQ(label->text, "Hi!") << "typing again after the fade";
}

// While the fade darkens the screen, and until it has cleared after its line, no key or tap
// turns a line: each would go by unseen. Nor does a new dialogue start meanwhile.
TEST_F(LevelSeven, PressesWhileTheFadeHidesTheBoxTurnNoLine) {
    const char* inputs[] = {"space", "return", "tap"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        build(6);
        next();
        next(); // the fade begins
        // Three presses in a row, so that one which merely completed a line could not hide a
        // turned line behind it.
        auto pressAll = [&] {
            for (int i = 0; i < 3; ++i) {
                if (std::string(input) == "tap") {
                    tapAndLift();
                } else {
                    press(input);
                    step(2);
                }
            }
        };
        pressAll();
        EXPECT_EQ(manager->currentDialog, 1);
        EXPECT_EQ(manager->currentLine, 0);
        EXPECT_EQ(label->text, "");
        manager->ShowDialog({block("You", "hottie hey", {"three"})});
        // Six blocks are still those of the running dialogue; the refused one has a single block.
        EXPECT_EQ(manager->dialogs.size(), 6u) << "a new dialogue started during the fade";

        manager->SetTextAfterFade(); // its line, while the screen is still dark
        pressAll();
        EXPECT_EQ(manager->currentLine, 0);
        EXPECT_EQ(label->text, "And then it was light.");

        // The special text alone does not let presses through again. Clearing this flag does.
        fadeAnimator->setBool(DialogManager::Fade1, false);
        pressAll();
        EXPECT_GT(manager->currentLine + manager->currentDialog, 1) << "cleared, presses count";
    }
}

TEST_F(LevelSeven, FewerThanSixBlocksNeverFade) {
    // With five blocks the fifth from the end is the opening one, and no fade starts there. Ten
    // presses go through 5 blocks of 2 lines and close the box.
    build(5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(fadeAnimator->getBool(DialogManager::Fade1));
        next();
    }
    EXPECT_FALSE(manager->dialogActive);
}

TEST_F(DialogueTest, SetTextAfterFadeOutsideLevelSevenDoesNothing) {
    enter("Level 3");
    buildDialogUi();
    label->text = "kept";
    manager->SetTextAfterFade();
    EXPECT_EQ(label->text, "kept");
}

TEST_F(DialogueTest, LastCreatedManagerIsTheInstanceAndAGoneOneReadsEmpty) {
    enter("Level 1");
    DialogManager& first = scene->createObject("a").addComponent<DialogManager>();
    EXPECT_EQ(DialogManager::Instance.get(), &first);
    DialogManager& second = scene->createObject("b").addComponent<DialogManager>();
    EXPECT_EQ(DialogManager::Instance.get(), &second);
    enter("Level 2");
    // Leaving the scene destroys both managers, and the reference then reads as null instead of
    // pointing at a dead object.
    EXPECT_EQ(DialogManager::Instance.get(), nullptr);
}

} // namespace

/*
 * Plays touch and mouse scripts against buttons and checks their events, state and look. A script
 * line begins with its frame number, and its input takes effect when the engine steps through that
 * frame, so the number of steps between checks decides what has happened so far. Bindings call a
 * Probe, whose list of calls shows both which events fired and in what order. The cases cover
 * taps, releases elsewhere, disabled buttons, several fingers, overlapping elements and the mouse.
 */
#include "UiFixture.h"

#include "engine/platform/AssetFiles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

namespace {

using Buttons = UiFixture;

TEST_F(Buttons, ATapClicksAndTheHeldButtonShowsPressed) {
    Probe& probe = scene->createObject("probe").addComponent<Probe>();
    dw::Button& b = button("start", {960, 540});
    bind(b.onPointerDown, probe, "Say", std::string("down"));
    bind(b.onPointerUp, probe, "Say", std::string("up"));
    bind(b.onClick, probe, "Hit");
    auto* image = b.getComponent<dw::Image>();

    // The press is in frame 0 and the release in frame 2. The first step shows the held button,
    // and the two steps after it run the empty frame 1 and the release.
    play("0 touch 0 began 1000 560\n"
         "2 touch 0 ended 1000 560\n");
    engine.step();
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Say(down)"}));
    EXPECT_EQ(b.state(), dw::Button::State::Pressed);
    EXPECT_EQ(image->displayedColor(), b.pressedColor);
    EXPECT_TRUE(ui.holdsButton(0));
    engine.step();
    engine.step();
    // The release is reported before the click it completes.
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Say(down)", "Say(up)", "Hit"}));
    EXPECT_EQ(b.state(), dw::Button::State::Normal);
    EXPECT_EQ(image->displayedColor(), image->color);
    EXPECT_FALSE(ui.holdsButton(0));
}

TEST_F(Buttons, ReleasingOffTheButtonOrCancellingGivesPointerUpWithoutAClick) {
    Probe& probe = scene->createObject("probe").addComponent<Probe>();
    dw::Button& b = button("start", {960, 540});
    bind(b.onPointerUp, probe, "Say", std::string("up"));
    bind(b.onClick, probe, "Hit");

    // Touch 0 lifts away from the button, while touch 1 is cancelled right over it. Both end the
    // hold, and neither counts as a click.
    play("0 touch 0 began 960 540\n"
         "1 touch 0 moved 100 100\n"
         "2 touch 0 ended 100 100\n"
         "3 touch 1 began 960 540\n"
         "4 touch 1 cancelled 960 540\n");
    engine.step();
    engine.step();
    EXPECT_EQ(b.state(), dw::Button::State::Normal) << "held but not over it";
    // A finger that slides off changes the look but keeps its hold, so the button can still report
    // the release.
    EXPECT_TRUE(b.held());
    engine.run(3);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Say(up)", "Say(up)"}));
    EXPECT_FALSE(b.held());
}

TEST_F(Buttons, ANonInteractableButtonIgnoresPressesAndStillStopsThem) {
    Probe& probe = scene->createObject("probe").addComponent<Probe>();
    // Larger and created first, so it lies under the other button. If the disabled button let
    // presses through, this one would record "below".
    dw::Button& below = button("below", {960, 540}, {400, 400});
    bind(below.onClick, probe, "Say", std::string("below"));
    dw::Button& b = button("continue", {960, 540});
    bind(b.onPointerDown, probe, "Say", std::string("down"));
    bind(b.onClick, probe, "Hit");
    b.transition = dw::Button::Transition::Sprites;
    b.setInteractable(false);
    EXPECT_EQ(b.state(), dw::Button::State::Disabled);

    play("0 touch 0 began 960 540\n"
         "1 touch 0 ended 960 540\n"
         "3 touch 0 began 960 540\n"
         "4 touch 0 ended 960 540\n");
    // Runs frames 0 and 1, the first tap. The second tap in frames 3 and 4 is left for after the
    // button is enabled again.
    engine.run(2);
    EXPECT_EQ(probe.calls, std::vector<std::string>{});

    b.setInteractable(true);
    EXPECT_EQ(b.state(), dw::Button::State::Normal);
    engine.run(3);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Say(down)", "Hit"}));
}

TEST_F(Buttons, MadeNonInteractableWhileHeldItShowsDisabledAndGivesNoClick) {
    Probe& probe = scene->createObject("probe").addComponent<Probe>();
    dw::Button& b = button("lever", {960, 540});
    bind(b.onPointerUp, probe, "Say", std::string("up"));
    bind(b.onClick, probe, "Hit");
    auto* image = b.getComponent<dw::Image>();

    play("0 touch 0 began 960 540\n"
         "2 touch 0 ended 960 540\n");
    engine.step();
    b.setInteractable(false);
    // No step in between: the colour follows setInteractable() at once.
    EXPECT_EQ(image->displayedColor(), b.disabledColor);
    engine.run(2);
    // The finger was already down, so its release is still reported, but a button disabled by then
    // gives no click.
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Say(up)"}));
}

// A disabled button greys out its own words, not those of a panel it carries (the lever button
// holds Yuri's speech bubble).
TEST_F(Buttons, ADisabledButtonGreysItsLabelsButNotAPanelBelowIt) {
    dw::Button& b = button("lever", {960, 540});
    dw::Object& caption = scene->createObject("caption", &b.object());
    // This label sits directly under the button, while the other one has the bubble and its Image
    // in between.
    const auto& own = caption.addComponent<dw::TextLabel>();
    dw::Object& bubble = scene->createObject("bubble", &b.object());
    bubble.addComponent<dw::Image>();
    dw::Object& words = scene->createObject("words", &bubble);
    const auto& carried = words.addComponent<dw::TextLabel>();
    b.setInteractable(false);
    engine.step();
    EXPECT_EQ(own.displayedColor(), b.disabledColor);
    EXPECT_EQ(carried.displayedColor(), carried.color);
}

TEST_F(Buttons, SpriteSwapShowsThePressedAndDisabledSprites) {
    // The asset root is shared by the whole process. It points at the test sprites just for these
    // look-ups and is put back afterwards; the references stay usable.
    dw::SpriteLibrary::setAssetRoot(DW_TEST_FIXTURES);
    dw::Button& b = button("jump", {1700, 120});
    b.transition = dw::Button::Transition::Sprites;
    b.pressedSprite = dw::SpriteRef(&dw::SpriteLibrary::get("test/b"));
    auto* image = b.getComponent<dw::Image>();
    image->sprite = dw::SpriteRef(&dw::SpriteLibrary::get("test/a"));
    image->overrideSprite = dw::SpriteRef(&dw::SpriteLibrary::get("test/c"));
    dw::SpriteLibrary::setAssetRoot(dw::defaultAssetRoot().string());

    // The override comes before the Image's own sprite test/a, and the pressed sprite comes before
    // both while the button is held.
    EXPECT_EQ(image->displayedSprite()->name, "test/c");
    play("0 touch 0 began 1700 120\n"
         "1 touch 0 ended 1700 120\n");
    engine.step();
    EXPECT_EQ(image->displayedSprite()->name, "test/b");
    engine.step();
    EXPECT_EQ(image->displayedSprite()->name, "test/c");
    // No disabled sprite: the Image keeps its own.
    b.setInteractable(false);
    EXPECT_EQ(image->displayedSprite()->name, "test/c");
}

TEST_F(Buttons, TwoFingersHoldTheButtonUntilBothLift) {
    Probe& probe = scene->createObject("probe").addComponent<Probe>();
    dw::Button& b = button("jump", {1700, 120});
    bind(b.onPointerDown, probe, "Count", 1);
    bind(b.onPointerUp, probe, "Count", 0);

    play("0 touch 0 began 1700 120\n"
         "1 touch 1 began 1710 130\n"
         "2 touch 0 ended 1700 120\n"
         "3 touch 1 ended 1710 130\n");
    // After frames 0 to 2 the first finger has lifted and the second still holds the button.
    engine.run(3);
    EXPECT_TRUE(b.held());
    EXPECT_EQ(b.state(), dw::Button::State::Pressed);
    engine.step();
    EXPECT_FALSE(b.held());
    // Both fingers report their own press and release, so an operation bound here is called twice
    // for each.
    EXPECT_EQ(probe.calls,
              (std::vector<std::string>{"Count(1)", "Count(1)", "Count(0)", "Count(0)"}));
}

// One arrangement of two overlapping buttons, "first" on the lower canvas and "second" on the
// upper, with the call expected from a tap on both. The name becomes the test's name.
struct TopCase {
    const char* name;
    int lowerCanvasOrder;
    int upperCanvasOrder;
    bool plainImageOnTop;
    const char* expected;
};

class Topmost : public UiFixture, public ::testing::WithParamInterface<TopCase> {};

TEST_P(Topmost, TheTopmostElementTakesThePress) {
    const TopCase& c = GetParam();
    Probe& probe = scene->createObject("probe").addComponent<Probe>();
    // Created before the upper canvas, so with equal sorting orders it lies underneath.
    dw::Object& lowerCanvas = scene->createObject("lower canvas");
    lowerCanvas.addComponent<dw::Canvas>().sortingOrder = c.lowerCanvasOrder;
    dw::Object& upperCanvas = scene->createObject("upper canvas");
    upperCanvas.addComponent<dw::Canvas>().sortingOrder = c.upperCanvasOrder;
    bind(button("first", {960, 540}, {200, 100}, &lowerCanvas).onClick, probe, "Say",
         std::string("first"));
    bind(button("second", {960, 540}, {200, 100}, &upperCanvas).onClick, probe, "Say",
         std::string("second"));
    // The panel covers the full canvas and is created after "second" on the same canvas, so it
    // lies above that button. It has no button to click, so a press it takes leads to no call.
    if (c.plainImageOnTop) {
        dw::Object& panel = scene->createObject("panel", &upperCanvas);
        panel.transform().setPosition({960, 540, 0});
        panel.addComponent<dw::Image>().size = {1920, 1080};
    }
    // A label on top takes no presses.
    dw::Object& caption = scene->createObject("caption", &upperCanvas);
    caption.transform().setPosition({960, 540, 0});
    caption.addComponent<dw::TextLabel>().size = {1920, 1080};

    play("0 touch 0 began 960 540\n"
         "1 touch 0 ended 960 540\n");
    engine.run(2);
    // An empty list has no front(), so the case where nothing was called is turned into "none".
    EXPECT_EQ(probe.calls.empty() ? std::string("none") : probe.calls.front(),
              std::string(c.expected));
}

// With orders 0 and 0 the later canvas wins. With 5 and 0 the first one does, even when the panel
// is there, because the panel belongs to the canvas below. The last argument takes test names from
// the cases, and gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(, Topmost,
                         ::testing::Values(TopCase{"LaterInSceneOrder", 0, 0, false, "Say(second)"},
                                           TopCase{"HigherSortingOrder", 5, 0, false, "Say(first)"},
                                           TopCase{"ImageAboveStopsIt", 0, 0, true, "none"},
                                           TopCase{"ImageBelowTheOtherCanvas", 5, 0, true,
                                                   "Say(first)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buttons, PressesOnAChildElementReachTheButtonAndHiddenButtonsTakeNone) {
    Probe& probe = scene->createObject("probe").addComponent<Probe>();
    dw::Object& quick = scene->createObject("quick menu");
    quick.transform().setPosition({1700, 800, 0});
    // The button object has no Image of its own, so presses can reach it only through its child.
    dw::Button& b = quick.addComponent<dw::Button>();
    bind(b.onClick, probe, "Hit");
    dw::Object& icon = scene->createObject("icon", &quick);
    // The icon's centre is at (1710, 800) and it is 80 x 80, so it spans x 1670 to 1750 and y 760
    // to 840. The taps at (1740, 830) are inside.
    icon.transform().setLocalPosition({10, 0, 0});
    icon.addComponent<dw::Image>().size = {80, 80};

    EXPECT_TRUE(ui.isOverUi({1710, 800}));
    // The free function must give the same answer as the UI system, for code that has no reference
    // to that system.
    EXPECT_TRUE(dw::isPointerOverUi({1710, 800}));
    EXPECT_FALSE(dw::isPointerOverUi({100, 100}));

    play("0 touch 0 began 1740 830\n"
         "1 touch 0 ended 1740 830\n"
         "2 touch 0 began 1740 830\n"
         "3 touch 0 ended 1740 830\n");
    engine.run(2);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Hit"}));
    quick.setActive(false);
    // Hiding takes effect without a step. The second tap, in frames 2 and 3, then finds nothing to
    // press.
    EXPECT_FALSE(ui.isOverUi({1710, 800}));
    engine.run(2);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Hit"}));
}

TEST_F(Buttons, TheMouseClicksAsATouchAndOnItsOwn) {
    Probe& probe = scene->createObject("probe").addComponent<Probe>();
    bind(button("start", {960, 540}).onClick, probe, "Hit");

    play("0 mouse down 0 960 540\n"
         "1 mouse up 0 960 540\n"
         "3 mouse down 0 960 540\n"
         "4 mouse up 0 960 540\n");
    engine.run(2);
    // While the mouse also acts as a touch, a click must count once and not once for each kind of
    // input.
    EXPECT_EQ(probe.calls.size(), 1u);
    input.setMouseAsTouch(false);
    // Runs frames 2 to 4, in which the second click reaches the button as plain mouse input.
    engine.run(3);
    EXPECT_EQ(probe.calls.size(), 2u);
}

} // namespace

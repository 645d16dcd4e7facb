/*
 * Drives keyboard focus through a scripted engine: keys are played by frame number, the engine is
 * stepped one frame at a time, and the name of the focused button is compared after a step. Clicks
 * are seen through the probe, which records the name bound to the clicked button. The last test
 * needs no step, since it checks the colour of a label under a disabled button.
 */
#include "UiFixture.h"

#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

// A menu of three rows and a button beside the middle one; a fifth, in-game button stays out.
class Focus : public UiFixture {
protected:
    Focus() {
        probe = &scene->createObject("probe").addComponent<Probe>();
        const std::pair<const char*, dw::Vec2> at[] = {{"top", {960, 700}},
                                                       {"middle", {960, 500}},
                                                       {"side", {1400, 480}},
                                                       {"bottom", {960, 300}}};
        // The order fixes the indexes the tests use: 0 top, 1 middle, 2 side, 3 bottom. y grows
        // upwards, so "down" leads from 700 to 500.
        for (const auto& [name, where] : at) {
            dw::Button& b = button(name, where);
            b.navigable = true;
            bind(b.onClick, *probe, "Say", std::string(name));
            buttons.push_back(&b);
        }
        // Left out of the vector and not navigable, so loops over the menu's buttons pass it by.
        dw::Button& jump = button("jump", {960, 100});
        bind(jump.onClick, *probe, "Say", std::string("jump"));
    }
    // Gives an empty string when nothing has the focus.
    std::string focused() const {
        const dw::Button* b = ui.focus().focused();
        return b == nullptr ? "" : b->object().name();
    }
    Probe* probe = nullptr;
    std::vector<dw::Button*> buttons;
};

TEST_F(Focus, ArrowsMoveToTheNearestButtonThatWayAndReturnClicksIt) {
    play("1 down down\n2 up down\n3 down right\n4 up right\n5 down left\n6 up left\n"
         "7 down down\n8 up down\n9 down down\n10 up down\n11 down return\n12 up return\n");
    std::vector<std::string> seen;
    // Thirteen steps cover frames 0 to 12, so the index in seen is the script's frame: frame 0 has
    // no key and shows the starting focus, frame 3 moves right to "side". The second "down", in
    // frame 9, stays on "bottom", although "jump" lies lower.
    for (int i = 0; i < 13; ++i) {
        engine.step();
        seen.push_back(focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"top", "middle", "middle", "side", "side", "middle",
                                              "middle", "bottom", "bottom", "bottom", "bottom",
                                              "bottom", "bottom"}));
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Say(bottom)"});
    EXPECT_TRUE(buttons[3]->focused());
}

// A menu may open on another button than its first; a request for a button that takes no part
// (an in-game one, a hidden one) is dropped and the focus stays.
TEST_F(Focus, ARequestedButtonTakesTheFocusWhenItTakesPart) {
    dw::requestFocus(*buttons[2]);
    engine.step();
    EXPECT_EQ(focused(), "side");
    EXPECT_EQ(dw::focusedButton(), buttons[2]);
    dw::Button* jump = engine.scenes().find("jump")->getComponent<dw::Button>();
    dw::requestFocus(*jump);
    engine.step();
    EXPECT_EQ(focused(), "side");
    buttons[3]->object().setActive(false);
    dw::requestFocus(*buttons[3]);
    engine.step();
    // Shown again before the next step, so a request that was kept would now take effect.
    buttons[3]->object().setActive(true);
    engine.step();
    EXPECT_EQ(focused(), "side") << "a dropped request came back later";
    play("1 down down\n2 up down\n");
    engine.step();
    engine.step();
    // From "side" at (1400, 480), "bottom" is 180 lower and 440 to the left, yet "down" still
    // reaches it.
    EXPECT_EQ(focused(), "bottom") << "the arrows go on from the requested button";
}

TEST_F(Focus, KeysTheMenuUsesAreHiddenFromTheGame) {
    play("1 down down\n1 down space\n1 down w\n4 up down\n4 up space\n4 up w\n");
    // Frames 0 to 2 end before the keys go up in frame 4. Frame 1 moves the focus before it
    // clicks, hence "middle" and not "top", and holding space through frame 2 adds no second
    // click.
    for (int i = 0; i < 3; ++i) {
        engine.step();
        EXPECT_FALSE(input.getKey("down"));
        EXPECT_FALSE(input.getKey("w")) << "the pad's A would make her jump";
    }
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Say(middle)"});
}

TEST_F(Focus, APressedIntoDisabledButtonHandsTheFocusToItsNeighbourAndNoMenuTakesNoKeys) {
    engine.step();
    buttons[0]->setInteractable(false);
    engine.step();
    EXPECT_EQ(focused(), "middle");
    EXPECT_FALSE(buttons[0]->focused());
    for (dw::Button* b : buttons) {
        b->object().setActive(false);
    }
    play("1 down down\n");
    engine.step();
    // The second step is the one that plays frame 1, where the key goes down.
    engine.step();
    EXPECT_EQ(focused(), "");
    EXPECT_TRUE(input.getKey("down")) << "without a menu on the screen the game keeps its keys";
}

TEST_F(UiFixture, ADisabledButtonGreysItsWordsAndGivesThemBack) {
    dw::Button& b = button("continue", {960, 540});
    dw::TextLabel& words = scene->createObject("Label", &b.object()).addComponent<dw::TextLabel>();
    words.color = {1.0f, 1.0f, 1.0f, 1.0f};
    b.setInteractable(false);
    EXPECT_EQ(words.displayedColor(), b.disabledColor);
    b.setInteractable(true);
    EXPECT_EQ(words.displayedColor(), (dw::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

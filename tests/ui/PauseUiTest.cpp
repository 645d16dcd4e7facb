/*
 * Checks that a canvas marked as pausing stops the game while it is active and keeps presses and
 * focus to its own buttons. Buttons outside the panel, one for the game and one navigable, serve
 * as the things that must stay silent. Each test shows the panel at a chosen moment, plays
 * scripted input and compares the probe's log.
 */
#include "UiFixture.h"

#include "engine/ui/Canvas.h"

namespace {

// A menu on a canvas that pauses the game, and the jump button of the game behind it.
class PausingMenu : public UiFixture {
protected:
    PausingMenu() {
        probe = &scene->createObject("probe").addComponent<Probe>();
        panel = &scene->createObject("menu");
        panel->addComponent<dw::Canvas>().pausesGame = true;
        // Starts hidden, so the game runs until a test shows the panel.
        panel->setActive(false);
        for (const auto& [name, y] : {std::pair{"resume", 600.0f}, std::pair{"options", 400.0f}}) {
            dw::Button& b = button(name, {960, y}, {200, 100}, panel);
            b.navigable = true;
            bind(b.onClick, *probe, "Say", std::string(name));
        }
        dw::Button& jump = button("jump", {1750, 180});
        bind(jump.onPointerDown, *probe, "Say", std::string("jump"));
        dw::Button& other = button("elsewhere", {300, 900});
        // Navigable but outside the panel, so it would be a candidate for the focus if the pausing
        // canvas did not shut it out.
        other.navigable = true;
        bind(other.onClick, *probe, "Say", std::string("elsewhere"));
    }
    std::string focused() const {
        const dw::Button* b = ui.focus().focused();
        return b == nullptr ? "" : b->object().name();
    }
    Probe* probe = nullptr;
    dw::Object* panel = nullptr;
};

TEST_F(PausingMenu, WhileItShowsOnlyItsButtonsTakePressesAndFocus) {
    // From frame 1 on the menu is up: the touches in frames 2 and 4 hit buttons outside it and
    // must do nothing, return in frame 8 clicks options, and the last touch clicks resume.
    play("0 touch 0 began 1750 180\n1 touch 0 ended 1750 180\n"
         "2 touch 1 began 1750 180\n3 touch 1 ended 1750 180\n"
         "4 touch 2 began 300 900\n5 touch 2 ended 300 900\n"
         "6 down down\n7 up down\n8 down return\n9 up return\n"
         "10 touch 3 began 960 600\n11 touch 3 ended 960 600\n");
    // Unpaused, the jump button takes its press; the menu shown after it pauses the next frame.
    engine.step();
    EXPECT_FALSE(engine.time().paused());
    panel->setActive(true);
    std::vector<std::string> focus;
    // Plays frames 1 to 11, so entry i of the list below belongs to frame i + 1.
    for (int i = 1; i < 12; ++i) {
        engine.step();
        EXPECT_TRUE(engine.time().paused());
        focus.push_back(focused());
    }
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say(jump)", "Say(options)", "Say(resume)"}));
    EXPECT_EQ(focus.front(), "resume") << "the focus never leaves the menu";
    // Frame 6, where down moves the focus from resume to options.
    EXPECT_EQ(focus[5], "options");

    panel->setActive(false);
    // The pause is let go in the step after the panel is hidden, with no other call needed.
    engine.step();
    EXPECT_FALSE(engine.time().paused());
    EXPECT_FALSE(engine.time().pauseHeld());
}

TEST_F(PausingMenu, ACanvasThatDoesNotPauseLeavesTheGameRunning) {
    // Cleared before the panel is shown, so no frame runs with a pausing canvas active.
    panel->getComponent<dw::Canvas>()->pausesGame = false;
    panel->setActive(true);
    play("1 touch 0 began 1750 180\n2 touch 0 ended 1750 180\n");
    engine.run(3);
    EXPECT_FALSE(engine.time().paused());
    // The jump button still takes its press although the panel is on the screen.
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Say(jump)"});
}

} // namespace

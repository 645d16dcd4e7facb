/*
 * Checks how raw SDL events become the game's input events. The static helpers and the tests push
 * events onto SDL's queue; the fixture's poll then has the source read them and passes the results
 * through the key translator. Both members live as long as the test and remember what is held, so
 * a later poll returns just what changed since the one before. The order of pushes, and where the
 * polls fall between them, is therefore part of each case.
 */
#include "engine/input/KeyBindings.h"
#include "engine/input/SdlInputSource.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

/// Pushes SDL events the way devices would and reads what the game gets of them: the source's
/// events through the default key table, which turns pad buttons into the game's keys.
class SdlSource : public ::testing::Test {
protected:
    std::vector<dw::InputEvent> poll() {
        std::vector<dw::InputEvent> raw;
        // The 800 by 600 screen is what the expected mouse and finger positions are worked out
        // from.
        source.poll({0, 800, 600}, raw);
        std::vector<dw::InputEvent> out;
        for (const dw::InputEvent& e : raw) {
            // One raw event can add several events or none: pad button A gives both "w" and
            // "space", while a second button on a held key adds nothing.
            keys.translate(e, out);
        }
        return out;
    }

    static void key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    static void button(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(b);
        SDL_PushEvent(&e);
    }
    // `value` runs from -32768 to 32767, so 30000 is about 0.92 of full tilt.
    static void axis(SDL_JoystickID pad, SDL_GameControllerAxis a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = value;
        SDL_PushEvent(&e);
    }
    // `x` and `y` are fractions of the window measured from its top left, as SDL reports touches.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    dw::SdlInputSource source;
    dw::KeyTranslator keys;
};

using E = dw::InputEvent;
using Events = std::vector<dw::InputEvent>;

TEST_F(SdlSource, KeysByPositionWithoutRepeats) {
    key(SDL_SCANCODE_W, true);
    key(SDL_SCANCODE_W, true, true);
    key(SDL_SCANCODE_LSHIFT, true);
    key(SDL_SCANCODE_W, false);
    EXPECT_EQ(poll(), (Events{E::keyDown("w"), E::keyDown("left shift"), E::keyUp("w")}));
}

TEST_F(SdlSource, ControllerButtonsPressTheGamesKeys) {
    // A presses two keys, while B and X share "x", so five buttons still give five key events.
    button(3, SDL_CONTROLLER_BUTTON_A, true);
    button(3, SDL_CONTROLLER_BUTTON_B, true);
    button(3, SDL_CONTROLLER_BUTTON_X, true);
    button(3, SDL_CONTROLLER_BUTTON_Y, true);
    button(3, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(poll(), (Events{E::keyDown("w"), E::keyDown("space"), E::keyDown("x"),
                              E::keyDown("c"), E::keyDown("tab")}));
    // "x" stays down while either attack button holds it.
    button(3, SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(poll(), Events{});
    button(3, SDL_CONTROLLER_BUTTON_X, false);
    EXPECT_EQ(poll(), Events{E::keyUp("x")});
}

TEST_F(SdlSource, DpadStickAndKeyboardShareTheArrowKeys) {
    // Three holders of "left" give one press, and the release has to wait for the last of them,
    // the stick.
    button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    key(SDL_SCANCODE_LEFT, true);
    EXPECT_EQ(poll(), Events{E::keyDown("left")});
    button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    key(SDL_SCANCODE_LEFT, false);
    // Inside the release band the stick still holds it; below it, it lets go.
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, -14000);
    EXPECT_EQ(poll(), Events{});
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, -2000);
    // Negative Y is up. Both moves fall in one poll, and "up" is let go before "down" is pressed.
    axis(1, SDL_CONTROLLER_AXIS_LEFTY, -20000);
    axis(1, SDL_CONTROLLER_AXIS_LEFTY, 20000);
    EXPECT_EQ(poll(),
              (Events{E::keyUp("left"), E::keyDown("up"), E::keyUp("up"), E::keyDown("down")}));
}

TEST_F(SdlSource, StickFlickedAcrossLetsGoOfTheFirstSide) {
    axis(2, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(poll(), Events{E::keyDown("right")});
    // Past 0.4 the other way but short of half way: right is let go, left not yet pressed.
    axis(2, SDL_CONTROLLER_AXIS_LEFTX, -15000);
    EXPECT_EQ(poll(), Events{E::keyUp("right")});
    // Brings the stick back to the right; this poll just clears the events so that the next one
    // shows the flick alone.
    axis(2, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    poll();
    axis(2, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(poll(), (Events{E::keyUp("right"), E::keyDown("left")}));
}

TEST_F(SdlSource, UnpluggedControllerLetsGoOfItsKeysOnly) {
    // Both pads hold "c" through Y, so removing pad 4 frees its "right" while "c" stays down until
    // pad 5 lets go.
    button(4, SDL_CONTROLLER_BUTTON_Y, true);
    button(5, SDL_CONTROLLER_BUTTON_Y, true);
    axis(4, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    poll();
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 4;
    SDL_PushEvent(&e);
    EXPECT_EQ(poll(), Events{E::keyUp("right")});
    button(5, SDL_CONTROLLER_BUTTON_Y, false);
    EXPECT_EQ(poll(), Events{E::keyUp("c")});
}

TEST_F(SdlSource, MousePixelsFromTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 11;
    m.motion.y = 0;
    SDL_PushEvent(&m);
    // SDL copies an event when it is pushed, so the same variable can be changed and pushed again.
    m.motion.x = 12;
    SDL_PushEvent(&m);
    // Touches SDL turned into mouse clicks are not the mouse.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&e);
    // Y is flipped to count from the bottom: 600 - 1 - 20 is 579, and the top row 0 becomes 599.
    // The two moves of one poll merge into the last, and SDL's left button comes out as 0.
    EXPECT_EQ(poll(), (Events{E::mouseDown(0, {10, 579}), E::mouseMove({12, 599})}));
}

TEST_F(SdlSource, FingersGetTheLowestFreeId) {
    finger(SDL_FINGERDOWN, 1001, 0.25f, 0.75f);
    finger(SDL_FINGERDOWN, 1002, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 1001, 0.5f, 0.75f);
    finger(SDL_FINGERMOTION, 1001, 0.5f, 1.0f);
    finger(SDL_FINGERUP, 1001, 0.5f, 1.0f);
    finger(SDL_FINGERDOWN, 1003, 1.0f, 0.0f);
    finger(SDL_FINGERUP, 999, 0.0f, 0.0f);
    finger(SDL_FINGERDOWN, 1004, 0.0f, 0.0f, SDL_MOUSE_TOUCHID);
    // Finger 1001 starts at 0.25 * 800 = 200 and (1 - 0.75) * 600 = 150. Its two moves merge into
    // the last. Once it lifts, 0 is free again and goes to 1003, as 1002 still has 1. The lift of
    // 999, which never went down, and the touch made from the mouse give nothing.
    EXPECT_EQ(poll(), (Events{E::touch(0, dw::TouchPhase::Began, {200, 150}),
                              E::touch(1, dw::TouchPhase::Began, {400, 300}),
                              E::touch(0, dw::TouchPhase::Moved, {400, 0}),
                              E::touch(0, dw::TouchPhase::Ended, {400, 0}),
                              E::touch(0, dw::TouchPhase::Began, {800, 600})}));
}

TEST_F(SdlSource, LosingFocusLetsGoOfEverything) {
    key(SDL_SCANCODE_D, true);
    button(2, SDL_CONTROLLER_BUTTON_A, true);
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    poll();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // The finger is canceled where it was last seen, at the middle of the screen.
    EXPECT_EQ(poll(), (Events{E::keyUp("d"), E::keyUp("w"), E::keyUp("space"),
                              E::touch(0, dw::TouchPhase::Canceled, {400, 300})}));
    // The real release comes after the key was already let go, so it must not give a second one.
    key(SDL_SCANCODE_D, false);
    EXPECT_EQ(poll(), Events{});
}

TEST_F(SdlSource, ClosingTheWindowQuits) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(poll(), Events{E::quit()});
}

} // namespace

/*
 * Writes a whole key script in advance, runs the game on it, and looks at the controls page
 * between presses. Each call to the helper appends two events and moves a shared frame counter on,
 * so the order of the calls is the timeline. The test notes that counter at five points, and the
 * callback compares the page's message and the engine's settings at those frames.
 */
#include "ControlOptions.h"
#include "levels/LevelFixture.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

/// Presses and lets go of `key` at `frame`, then moves the frame on.
std::string press(int& frame, const char* key, int wait = 4) {
    // With frame 10 and key "down" this gives "10 down down" and "11 up down", and the next press
    // starts at 14. A wait of 1 would put the next key down in the frame that lets this one go.
    const std::string s = std::to_string(frame) + " down " + key + "\n" +
                          std::to_string(frame + 1) + " up " + key + "\n";
    frame += wait;
    return s;
}

// From the Options scene by keys alone: the controls row opens the page, return on jump waits,
// "j" becomes jump's key (and reaches nothing else); on attack, jump's "j" is refused with its
// name, pressed again it swaps; escape stops a wait, and then closes the page.
TEST(ControlOptions, WaitsForAKeyRefusesThenSwapsByKeysAlone) {
    const auto data = levels::freshFolder("control-options");
    int f = 10;
    std::string script;
    // Six presses fill frames 10 to 30, so return goes down at 34 and the page has until 44 to
    // open.
    for (int i = 0; i < 6; ++i) {
        script += press(f, "down");
    }
    script += press(f, "return", 10);
    for (int i = 0; i < 5; ++i) {
        script += press(f, "down");
    }
    script += press(f, "return", 10);
    // Taken before the press is added: it is the frame in which "j" goes down, so the page must
    // still be asking.
    const int jFrame = f;
    script += press(f, "j", 10);
    const int bound = f;
    script += press(f, "down");
    script += press(f, "down");
    script += press(f, "return", 10);
    script += press(f, "j", 10);
    const int refused = f;
    script += press(f, "j", 10);
    const int swapped = f;
    script += press(f, "return", 10);
    script += press(f, "escape", 10);
    const int stopped = f;
    script += press(f, "escape", 10);
    script += std::to_string(f) + " quit\n";
    std::ofstream(data / "keys.input") << script;

    levels::GameRun game(data / "keys.input", data);
    game.engine.scenes().loadNow("Options");
    dw::Engine& e = game.engine;
    const auto page = [&] { return e.scenes().active().findPath("OptionsPanel/controls page"); };
    const auto message = [&] {
        return e.scenes()
            .active()
            .findPath("OptionsPanel/controls page/message")
            ->getComponent<dw::TextLabel>()
            ->text;
    };
    // Latched over the whole run, since "j" is down only briefly at each of its three presses.
    bool jReached = false;
    game.runToQuit(f + 5, [&](std::uint64_t n) {
        const int frame = static_cast<int>(n);
        jReached = jReached || e.system<dw::Input>().getKey("j");
        if (frame == jFrame) {
            EXPECT_TRUE(page()->activeSelf());
            EXPECT_EQ(message(), "Press the new key for Jump. Escape keeps the old one.");
        } else if (frame == bound) {
            EXPECT_EQ(e.settings().keys, (std::map<std::string, std::string>{{"jump", "j"}}));
            EXPECT_EQ(message(), "Jump: J.");
        } else if (frame == refused) {
            EXPECT_EQ(message(), "J is for Jump: press it again to swap, Escape to keep.");
            EXPECT_EQ(e.settings().keys.size(), 1u);
        } else if (frame == swapped) {
            // Jump gets the key attack had, "x", and not its own default "w", so both actions now
            // differ from the defaults and both are listed.
            EXPECT_EQ(e.settings().keys,
                      (std::map<std::string, std::string>{{"attack", "j"}, {"jump", "x"}}));
            EXPECT_EQ(message(), "Swapped: Attack J, Jump X.");
        } else if (frame == stopped) {
            EXPECT_EQ(message(), "Attack keeps its key.");
            EXPECT_TRUE(page()->activeSelf());
        }
    });
    EXPECT_FALSE(jReached) << "a key taken for a binding reached the game";
    EXPECT_FALSE(page()->activeSelf());
    EXPECT_EQ(e.scenes().active().name(), "Options");
    std::filesystem::remove_all(data);
}

} // namespace

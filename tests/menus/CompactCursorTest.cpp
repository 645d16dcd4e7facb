// The options' cursor on a phone's short screen, where the rows stand in two columns.
#include "levels/LevelFixture.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Down four times chooses "touch size", the first row of the second column: the cursor stands
// left of it there, and where it stood before once the screen is large again.
TEST(CompactOptions, TheCursorFollowsTheChosenRowIntoItsColumn) {
    const auto data = levels::freshFolder("compact-cursor");
    std::ofstream(data / "keys.input") << "10 down down\n11 up down\n14 down down\n15 up down\n"
                                          "18 down down\n19 up down\n22 down down\n23 up down\n"
                                          "60 quit\n";
    levels::GameRun game(data / "keys.input", data);
    game.engine.scenes().loadNow("Options");
    dw::Engine& e = game.engine;
    dw::Input& input = e.system<dw::Input>();
    const auto at = [&](const char* path) {
        const dw::Vec3 p = e.scenes().active().findPath(path)->transform().position();
        return dw::Vec2{p.x, p.y};
    };
    input.setScreenSize(844, 390);
    int checked = 0;
    game.runToQuit(70, [&](std::uint64_t n) {
        if (n == 30) {
            EXPECT_TRUE(e.system<dw::UiSystem>().compact());
            EXPECT_EQ(at("OptionsPanel/touch size"), (dw::Vec2{1440, 815}));
            EXPECT_EQ(at("OptionsPanel/cursor"), (dw::Vec2{1020, 815}));
            input.setScreenSize(1280, 720);
            ++checked;
        } else if (n == 40) {
            EXPECT_FALSE(e.system<dw::UiSystem>().compact());
            EXPECT_EQ(at("OptionsPanel/touch size"), (dw::Vec2{960, 460}));
            EXPECT_EQ(at("OptionsPanel/cursor"), (dw::Vec2{250, 460}));
            ++checked;
        }
    });
    EXPECT_EQ(checked, 2);
    std::filesystem::remove_all(data);
}

} // namespace

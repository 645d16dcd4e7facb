#include "DataToSave.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

/// Runs the game headless on the committed replay (quick menu opened and closed by mouse
/// clicks, then the keyboard runs her right and "m" saves) and reads where the save has her.
float savedX(const std::string& extraOption) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-pointer-" + std::to_string(::getpid()) + extraOption);
    std::filesystem::remove_all(data);
    const std::string command = std::string("timeout 60 '") + DW_DEWFALL_BIN +
                                "' --headless --scene 'Level 1' --frames 400 --data-dir '" +
                                data.string() + "' --replay '" + DW_TEST_FIXTURES +
                                "/menus/click_then_keys.input' " + extraOption + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(data / "SaveData.json");
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove_all(data);
    return DataToSave::FromJson(text.str()).location.x;
}

} // namespace

// A click on a menu button presses it and leaves the keyboard in charge; as a finger (the opt-in)
// the same click switches her to touch controls for the rest of the scene, as a phone's first
// touch does, and the keys no longer run her.
TEST(MousePointer, AClickOnTheQuickMenuLeavesTheKeyboardInCharge) {
    const float start = 1800.0f;
    EXPECT_GT(savedX(""), start + 300.0f);
    EXPECT_NEAR(savedX("--mouse-as-touch"), start, 1.0f);
}

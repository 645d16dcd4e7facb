#include "LevelFixture.h"

#include "OptionsMenu.h"

#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

namespace {

std::filesystem::path writeScript(const std::string& name, const std::string& text) {
    const auto p = std::filesystem::temp_directory_path() /
                   ("dewfall-options-" + std::to_string(::getpid()) + "-" + name + ".input");
    std::ofstream(p) << text;
    return p;
}

/// Presses `key` in `frame` and lets go in the next.
std::string press(int frame, const std::string& key) {
    return std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 1) + " up " +
           key + "\n";
}

// Every row from the keyboard alone: up and down choose, left and right change, return switches
// a flag, escape goes back to the menu. The engine holds every change at once.
TEST(Options, TheKeyboardChangesEverySettingAndEscapeGoesBack) {
    std::string script;
    int f = 2;
    for (const char* key : {"down", "left", "down", "return", "down", "down", "right", "down",
                            "left", "left", "up", "up", "up", "up", "up", "left"}) {
        script += press(f, key);
        f += 3;
    }
    script += press(f, "escape") + std::to_string(f + 5) + " quit\n";
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-options-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    levels::GameRun game(writeScript("keys", script), data);
    game.engine.scenes().loadNow("Options");
    game.runToQuit(600, [](std::uint64_t) {});
    const dw::Settings& s = game.engine.settings();
    EXPECT_FLOAT_EQ(s.musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(s.effectsVolume, 0.9f);
    EXPECT_FALSE(s.screenShake);
    EXPECT_FALSE(s.fullScreen);
    EXPECT_FLOAT_EQ(s.touchSize, 1.1f);
    EXPECT_FLOAT_EQ(s.touchOpacity, 0.8f);
    EXPECT_EQ(game.engine.scenes().active().name(), "Main Menu");
    std::filesystem::remove_all(data);
}

// The arrow buttons under a finger or the mouse reach the row they stand in, and steps stop at
// the ends of a range.
TEST(Options, EachRowsButtonsChangeThatRowWithinItsRange) {
    levels::GameData data;
    dw::Scene& scene = data.build("Scenes/Options.scene.json", "Options");
    data.engine.step();
    const dw::Object* panel = scene.find("OptionsPanel");
    ASSERT_NE(panel, nullptr);
    auto click = [&](const std::string& path, int times) {
        const dw::Object* o = scene.findPath("OptionsPanel/" + path);
        ASSERT_NE(o, nullptr) << path;
        for (int i = 0; i < times; ++i) {
            dw::invokeAll(o->getComponent<dw::Button>()->onClick);
        }
    };
    click("touch size/more", 20);
    click("music/less", 3);
    click("fullscreen/more", 1);
    const dw::Settings& s = data.engine.settings();
    EXPECT_FLOAT_EQ(s.touchSize, dw::Settings::kMaxTouchSize);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.5f);
    EXPECT_TRUE(s.fullScreen);
    data.engine.step();
    EXPECT_EQ(scene.findPath("OptionsPanel/touch size/value")->getComponent<dw::TextLabel>()->text,
              "160%");
}

// Every label of the panel fits its box on one line in all five languages.
TEST(Options, EveryLabelFitsInEveryLocale) {
    levels::GameData data;
    dw::Scene& scene = data.build("Scenes/Options.scene.json", "Options");
    const dw::LocaleId before = dw::Localization::selectedLocale();
    for (const dw::LocaleInfo& locale : dw::Localization::locales()) {
        dw::Localization::setSelectedLocale(locale.id);
        scene.forEach([&](dw::Object& o) {
            const auto* text = o.getComponent<dw::LocalizedText>();
            const auto* label = o.getComponent<dw::TextLabel>();
            if (text == nullptr || label == nullptr) {
                return;
            }
            const std::string line = text->text.resolve();
            EXPECT_LE(dw::measureText(line, label->fontSize), label->size.x)
                << locale.displayName << ": '" << line << "' (" << o.name() << ")";
        });
    }
    dw::Localization::setSelectedLocale(before);
}

} // namespace

namespace {

// In a level the options open from the quick menu over the running scene: a click on the quick
// menu's button, one on "Options", the keyboard changes the music, backspace closes the panel
// and goes back to the quick menu; the keys it took do not run her.
TEST(Options, TheQuickMenuOpensThemOverTheLevelAndTheyTakeTheirKeys) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-options-quick-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string script = "30 mouse down 0 1850 1010\n32 mouse up 0 1850 1010\n"
                               "42 mouse down 0 960 400\n44 mouse up 0 960 400\n" +
                               press(60, "right") + press(70, "right") + press(90, "backspace") +
                               "120 quit\n";
    levels::GameRun game(writeScript("quick", script), data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 7");
    const dw::Object* panel = scene.findPath("Level UI/OptionsPanel");
    const dw::Object* yuri = scene.findWithTag("Player");
    ASSERT_NE(panel, nullptr);
    float openedAt = 0.0f;
    bool opened = false;
    game.runToQuit(600, [&](std::uint64_t n) {
        if (n == 50) {
            opened = panel->activeSelf();
            openedAt = yuri->transform().position().x;
        }
    });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(scene.findPath("Level UI/Quick Menu")->activeSelf());
    EXPECT_FLOAT_EQ(game.engine.settings().musicVolume, 1.0f);
    EXPECT_NEAR(yuri->transform().position().x, openedAt, 40.0f);
    std::filesystem::remove_all(data);
}

// The main menu's "Options" opens the options scene.
TEST(Options, TheMainMenuButtonOpensTheOptionsScene) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-options-menu-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    levels::GameRun game(writeScript("menu", "30 mouse down 0 960 322\n32 mouse up 0 960 322\n"
                                             "60 quit\n"),
                         data);
    game.engine.scenes().loadNow("Main Menu");
    game.runToQuit(600, [](std::uint64_t) {});
    EXPECT_EQ(game.engine.scenes().active().name(), "Options");
    std::filesystem::remove_all(data);
}

} // namespace

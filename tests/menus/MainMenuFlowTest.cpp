// The main menu as the game builds it: the question a new game asks over a saved game, by keys,
// pad and touch, and where the focus stands when the menu opens.
#include "levels/LevelFixture.h"

#include "Buttons.h"
#include "Data/Score.h"
#include "DataToSave.h"
#include "ManageData.h"

#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using DefaultNamespace::Score;

class Queued : public dw::InputSource {
public:
    std::vector<dw::InputEvent> queued;
    void poll(const dw::PollContext&, std::vector<dw::InputEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
};

class MainMenuFlow : public ::testing::Test {
protected:
    MainMenuFlow()
        : data(
              levels::freshFolder(std::string("main-menu-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          game(noScript(), data) {
        auto source = std::make_unique<Queued>();
        input = source.get();
        game.engine.system<dw::Input>().setSource(std::move(source));
    }
    ~MainMenuFlow() override {
        fs::remove_all(data);
        fs::remove(noScript());
        Score::Reset();
    }

    fs::path noScript() const {
        const fs::path p = data.string() + ".input";
        if (!fs::exists(p)) {
            std::ofstream(p) << "# no keys\n";
        }
        return p;
    }
    /// A game saved in Level 3, then the main menu.
    void savedGameThenMenu() {
        Score::NewPlayer = false;
        Score::CurrentLevel = 5;
        Score::Collectibles = {1, 2, 3};
        ManageData().SaveData();
        Score::Reset();
        game.engine.scenes().loadNow("Main Menu");
        step(2);
    }
    void step(int frames = 1) { game.engine.run(static_cast<std::uint64_t>(frames)); }
    void press(const std::string& key) {
        input->queued.push_back(dw::InputEvent::keyDown(key));
        input->queued.push_back(dw::InputEvent::keyUp(key));
        step(3);
    }
    /// A finger down and up on the middle of the object at `path`.
    void tap(const std::string& path) {
        const dw::Object* o = game.engine.scenes().active().findPath(path);
        ASSERT_NE(o, nullptr) << path;
        const dw::Vec3 at = o->transform().position();
        const dw::Vec2 screen =
            game.engine.system<dw::UiSystem>().mapping().toScreen(dw::Vec2{at.x, at.y});
        input->queued.push_back(dw::InputEvent::touch(1, dw::TouchPhase::Began, screen));
        step();
        input->queued.push_back(dw::InputEvent::touch(1, dw::TouchPhase::Ended, screen));
        step(3);
    }
    std::string focused() {
        const dw::Button* b = game.engine.system<dw::UiSystem>().focus().focused();
        return b != nullptr ? b->object().name() : "nothing";
    }
    bool asking() {
        const dw::Object* q = game.engine.scenes().active().findPath("Canvas/New Game Question");
        return q != nullptr && q->activeInHierarchy();
    }
    std::string scene() { return game.engine.scenes().active().name(); }
    std::string stepUntilSceneChanges(int limit = 120) {
        const std::string before = scene();
        for (int i = 0; i < limit && scene() == before; ++i) {
            step();
        }
        return scene();
    }
    DataToSave saved() const {
        std::ifstream in(data / "SaveData.json");
        std::ostringstream s;
        s << in.rdbuf();
        return DataToSave::FromJson(s.str());
    }

    fs::path data;
    levels::GameRun game;
    Queued* input = nullptr;
};

// Keys and pad: the menu opens on "Continue"; "New game" asks, on "keep it"; escape, backspace,
// the pad's B and "keep it" itself all keep the game, with the focus back on "New game"; only
// "start anew" starts the opening, and the saved game stays on file until then.
TEST_F(MainMenuFlow, NewGameOverASavedGameAsksFirstByKeys) {
    savedGameThenMenu();
    EXPECT_EQ(focused(), "Continue");
    press("up");
    ASSERT_EQ(focused(), "New Game");
    for (const char* keep : {"escape", "backspace", "x", "return"}) {
        SCOPED_TRACE(keep);
        press("return");
        ASSERT_TRUE(asking());
        EXPECT_EQ(focused(), "Keep");
        press(keep);
        EXPECT_FALSE(asking());
        EXPECT_EQ(focused(), "New Game");
        step(30);
        EXPECT_EQ(scene(), "Main Menu");
        EXPECT_FALSE(saved().NewPlayer);
        EXPECT_EQ(Score::CurrentLevel, 5);
    }
    press("return");
    press("right");
    ASSERT_EQ(focused(), "Start Anew");
    press("return");
    EXPECT_EQ(stepUntilSceneChanges(), "Opening");
    EXPECT_TRUE(Score::NewPlayer);
    EXPECT_TRUE(Score::Collectibles.empty());
}

// Touch: the same question, answered by taps.
TEST_F(MainMenuFlow, NewGameOverASavedGameAsksFirstByTouch) {
    savedGameThenMenu();
    tap("Canvas/Choices/New Game");
    ASSERT_TRUE(asking());
    tap("Canvas/New Game Question/Keep");
    EXPECT_FALSE(asking());
    step(30);
    EXPECT_EQ(scene(), "Main Menu");
    tap("Canvas/Choices/New Game");
    ASSERT_TRUE(asking());
    tap("Canvas/New Game Question/Start Anew");
    EXPECT_EQ(stepUntilSceneChanges(), "Opening");
    EXPECT_TRUE(Score::NewPlayer);
}

// Without a saved game there is nothing to lose: the menu opens on "New game", which starts at
// once.
TEST_F(MainMenuFlow, NewGameOnAFirstRunStartsAtOnce) {
    game.engine.scenes().loadNow("Main Menu");
    step(2);
    EXPECT_EQ(focused(), "New Game");
    press("return");
    EXPECT_FALSE(asking());
    EXPECT_EQ(stepUntilSceneChanges(), "Opening");
}

// Back from a screen of its own, the main menu opens on the button that led there.
TEST_F(MainMenuFlow, BackFromAScreenOfItsOwnFocusesTheButtonThatLedThere) {
    struct Case {
        const char* button;
        const char* screen;
        const char* back;
    };
    const Case cases[] = {{"Options", "Options", "backspace"},
                          {"Language", "Language Selection", "backspace"},
                          {"Controls", "Controls", "x"}};
    savedGameThenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_EQ(scene(), "Main Menu");
        for (int i = 0; i < 8 && focused() != c.button; ++i) {
            press("down");
        }
        ASSERT_EQ(focused(), c.button);
        press("return");
        ASSERT_EQ(stepUntilSceneChanges(), c.screen);
        step(60);
        press(c.back);
        ASSERT_EQ(stepUntilSceneChanges(), "Main Menu");
        step(2);
        EXPECT_EQ(focused(), c.button);
        for (int i = 0; i < 8 && focused() != "Continue"; ++i) {
            press("up");
        }
    }
}

} // namespace

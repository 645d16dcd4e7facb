// Every way out of the quick menu, and of the options panel it opens, leaves the level unpaused.
#include "levels/LevelFixture.h"

#include "Data/Score.h"
#include "DataToSave.h"

#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A poll hands over everything queued and empties the queue, so each event arrives once, and a key
// down and up queued together arrive in the same poll.
class Keys : public dw::InputSource {
public:
    std::vector<dw::InputEvent> queued;
    void poll(const dw::PollContext&, std::vector<dw::InputEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
};

// Level 1 as the game runs it, the heroine run a little way from the first checkpoint.
class QuickMenuPause : public ::testing::Test {
protected:
    QuickMenuPause()
        : data(
              levels::freshFolder(std::string("pause-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          game(noScript(), data) {
        // Input takes ownership of the source; `keys` is a plain pointer kept for queueing events
        // and stays valid as long as Input holds this source.
        auto source = std::make_unique<Keys>();
        keys = source.get();
        game.engine.system<dw::Input>().setSource(std::move(source));
        game.engine.scenes().loadNow("Level 1");
        // The key is held for 60 frames, then 30 more let her come to rest, so that a position
        // read by a test no longer drifts.
        keys->queued.push_back(dw::InputEvent::keyDown("right"));
        step(60);
        keys->queued.push_back(dw::InputEvent::keyUp("right"));
        step(30);
    }
    ~QuickMenuPause() override {
        // The script lies beside the data folder, not inside it, so it has to be removed
        // separately.
        fs::remove_all(data);
        fs::remove(noScript());
    }

    /// The keys come from the test; the run's own script is empty.
    fs::path noScript() const {
        const fs::path p = data.string() + ".input";
        // Called from both the constructor and the destructor; only a call that finds no file
        // writes one.
        if (!fs::exists(p)) {
            std::ofstream(p) << "# no keys\n";
        }
        return p;
    }
    void step(int frames = 1) { game.engine.run(static_cast<std::uint64_t>(frames)); }
    /// A key pressed, then a few frames for it to take effect.
    void press(const std::string& key) {
        keys->queued.push_back(dw::InputEvent::keyDown(key));
        keys->queued.push_back(dw::InputEvent::keyUp(key));
        step(3);
    }
    bool paused() { return game.engine.time().paused(); }
    // Asks for the whole chain of parents, so a panel under a hidden parent is not shown. A path
    // that finds nothing also counts as not shown.
    bool shown(const char* path) {
        const dw::Object* o = game.engine.scenes().active().findPath(path);
        return o != nullptr && o->activeInHierarchy();
    }
    // Needs a scene with an object tagged "Player", so it cannot be called in the main menu.
    float heroineX() {
        return game.engine.scenes().findWithTag("Player")->transform().position().x;
    }
    void openOptions() {
        // Expects the quick menu freshly opened with the focus on its first button, "Resume"; two
        // steps down reach "Options".
        press("down");
        press("down");
        press("return");
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(shown("Level UI/OptionsPanel"));
        ASSERT_FALSE(shown("Level UI/Quick Menu"));
    }

    // `data` must stay declared before `game`: members are initialised in this order, and
    // `noScript()` builds its path from `data` while `game` is being set up.
    fs::path data;
    levels::GameRun game;
    Keys* keys = nullptr;
};

TEST_F(QuickMenuPause, EveryWayOutLeavesTheLevelRunning) {
    struct Case {
        const char* name;
        bool viaOptions;
        const char* key;
    };
    // All cases run one after another in the same level, so each must leave it as the next
    // expects. With `viaOptions` the key only leads back to the quick menu, and the extra tab
    // below closes that.
    const Case cases[] = {
        {"tab", false, "tab"},
        {"Resume, focused first", false, "return"},
        {"options, then back, then tab", true, "backspace"},
        {"options, then tab twice", true, "tab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press("tab");
        ASSERT_TRUE(paused());
        if (c.viaOptions) {
            openOptions();
            ASSERT_TRUE(paused());
        }
        press(c.key);
        if (c.viaOptions) {
            // The options go back to the quick menu, on its "Options", still paused.
            EXPECT_TRUE(paused());
            EXPECT_FALSE(shown("Level UI/OptionsPanel"));
            EXPECT_TRUE(shown("Level UI/Quick Menu"));
            // Focus must land on the button that opened the panel, so that keyboard use continues
            // where it left off.
            const dw::Button* focused = game.engine.system<dw::UiSystem>().focus().focused();
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused->object().name(), "Options");
            press("tab");
        }
        EXPECT_FALSE(paused());
        EXPECT_FALSE(shown("Level UI/Quick Menu"));
        EXPECT_FALSE(shown("Level UI/OptionsPanel"));
    }
}

TEST_F(QuickMenuPause, TheHeroinesKeysWorkFromTheMenuAndTheOptions) {
    const float away = heroineX();
    // Makes sure she is far enough away for the check after "r", within 5 units of the checkpoint,
    // to prove that she was moved.
    ASSERT_GT(away, DefaultNamespace::Score::checkpointPosition.x + 100.0f);
    for (bool viaOptions : {false, true}) {
        SCOPED_TRACE(viaOptions ? "from the options" : "from the quick menu");
        press("tab");
        if (viaOptions) {
            openOptions();
        }
        press("r");
        EXPECT_FALSE(paused());
        EXPECT_FALSE(shown("Level UI/Quick Menu"));
        EXPECT_FALSE(shown("Level UI/OptionsPanel"));
        EXPECT_NEAR(heroineX(), DefaultNamespace::Score::checkpointPosition.x, 5.0f);
    }
    press("tab");
    openOptions();
    // "m" is pressed with the options still open, so it has to work without going back through the
    // quick menu.
    press("m");
    EXPECT_EQ(game.engine.scenes().active().name(), "Main Menu");
    EXPECT_FALSE(paused());
}

TEST_F(QuickMenuPause, EscapeSavesAndQuitsFromTheMenu) {
    // Read before the menu opens, as the place the save must have. The pause should not move her
    // by more than the 1 unit allowed.
    const float x = heroineX();
    press("tab");
    press("escape");
    EXPECT_TRUE(game.engine.quitRequested());
    std::ifstream in(data / "SaveData.json");
    std::stringstream text;
    text << in.rdbuf();
    const DataToSave file = DataToSave::FromJson(text.str());
    EXPECT_FALSE(file.NewPlayer);
    EXPECT_NEAR(file.location.x, x, 1.0f);
}

TEST_F(QuickMenuPause, ASceneLoadedWhilePausedStartsRunning) {
    press("tab");
    ASSERT_TRUE(paused());
    // Loaded directly while the quick menu is still open, so nothing has closed the menu or lifted
    // the pause beforehand.
    game.engine.scenes().load("Level 2");
    step(2);
    EXPECT_EQ(game.engine.scenes().active().name(), "Level 2");
    EXPECT_FALSE(paused());
}

} // namespace

// A line she has said is not said again when the player continues the game.
#include "levels/LevelFixture.h"

#include "Data/Score.h"
#include "SpeechbubbleBehavior.h"
#include "waterwheel.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// The wheel's lever thrown before the player left (the record the menu read back has it) turns
// the wheel at once in the continued Level 3, without "It turns!"; thrown in this visit, the
// wheel says it.
TEST(HeardLines, TheWaterwheelSpeaksOnlyWhenItsLeverIsThrownInThisVisit) {
    for (const bool thrownBefore : {true, false}) {
        SCOPED_TRACE(thrownBefore ? "thrown before the continue" : "thrown now");
        const fs::path data =
            levels::freshFolder(std::string("heard-") + (thrownBefore ? "before" : "now"));
        const fs::path script = data.string() + ".input";
        std::ofstream(script) << "# no keys\n";
        {
            levels::GameRun game(script, data);
            if (thrownBefore) {
                DefaultNamespace::Score::Levers = {"wheel lever"};
            }
            dw::Scene& scene = game.engine.scenes().loadNow("Level 3");
            const Waterwheel* wheel =
                scene.findPath("Level/objects/waterwheel")->getComponent<Waterwheel>();
            ASSERT_NE(wheel, nullptr);
            const std::string line = wheel->_waterwheelSpeechBubble.resolve();
            const dw::TextLabel* bubble = wheel->speechbubble->text.get();
            bool said = false;
            for (int frame = 0; frame < 120; ++frame) {
                if (frame == 30) {
                    DefaultNamespace::Score::Levers.insert("wheel lever");
                }
                game.engine.step();
                said = said || bubble->text == line;
            }
            EXPECT_TRUE(wheel->turning());
            EXPECT_EQ(said, !thrownBefore);
        }
        DefaultNamespace::Score::Reset();
        fs::remove_all(data);
        fs::remove(script);
    }
}

} // namespace

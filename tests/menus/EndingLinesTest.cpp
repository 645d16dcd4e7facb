// The Ending's closing lines say what she did.
#include "levels/LevelFixture.h"

#include "Data/Score.h"

#include "engine/i18n/Localization.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using DefaultNamespace::Score;

TEST(EndingLines, SayWhatSheDidByTheWebsAndTheFragments) {
    struct Case {
        int webs;
        int fragments;
        const char* first;
        const char* second;
    };
    // Both sides of each edge: one web is already "some", 107 of them still are, and 108 is the
    // full count. For the fragments 5 is lost and 6 is whole. The last two cases show that the two
    // lines are chosen independently.
    const Case cases[] = {
        {0, 6, "e1_none", "e2"}, {1, 6, "e1_some", "e2"},      {107, 6, "e1_some", "e2"},
        {108, 6, "e1", "e2"},    {0, 0, "e1_none", "e2_lost"}, {108, 5, "e1", "e2_lost"},
    };
    const fs::path data = levels::freshFolder("ending-lines");
    const fs::path script = data.string() + ".input";
    std::ofstream(script) << "# no keys\n";
    levels::GameRun game(script, data);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.webs) + " webs, " + std::to_string(c.fragments) +
                     " fragments");
        // The score is shared by all cases, so each starts from an empty one; otherwise webs or
        // fragments of the case before would count.
        Score::Reset();
        for (int id = 1; id <= c.webs; ++id) {
            Score::SpiderWebs.insert(id);
        }
        Score::currentFragments = c.fragments;
        // The score must be filled before the scene loads: by the end of its first frame the lines
        // are set and the webs are cleared.
        dw::Scene& scene = game.engine.scenes().loadNow("Ending");
        game.engine.step();
        EXPECT_EQ(scene.findPath("Canvas/Line 1")->getComponent<dw::TextLabel>()->text,
                  dw::Localization::text("Ending", c.first));
        EXPECT_EQ(scene.findPath("Canvas/Line 2")->getComponent<dw::TextLabel>()->text,
                  dw::Localization::text("Ending", c.second));
        EXPECT_TRUE(Score::SpiderWebs.empty()) << "the statistics still start a new game";
    }
    Score::Reset();
    fs::remove_all(data);
    fs::remove(script);
}

} // namespace

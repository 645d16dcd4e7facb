/*
 * Replays a scripted input file through the headless game in Level 7, then judges the run by where
 * the player ended and by the save it wrote. GameRun directs saves to a folder of this process's
 * own, and a callback after each frame watches for the fade and logs positions. The save is read
 * only after the script has quit.
 */
#include "LevelFixture.h"

#include "DialogManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include <unistd.h>

namespace {

// The number the save holds for this level; web and spider identifiers start at 7001 instead.
constexpr int kLevel7 = 9;

dw::Json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return dw::Json::parse(in);
}

// The committed walk (tests/fixtures/levels/level7_walkthrough.steps): from the first checkpoint
// to the well, every web torn, every spider down, the talk read through; the save holds it all.
TEST(Level7Walkthrough, EveryWebAndSpiderOnTheWayAndTheTalkToTheWell) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-level7-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level7_walkthrough.input", data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 7");
    const dw::Object* end = scene.findPath("Level/objects/level end");
    ASSERT_NE(end, nullptr);
    std::string trace;
    bool faded = false;
    // Capped at 3600 frames, so a script that never quits fails the assertion below instead of
    // hanging.
    game.runToQuit(60 * 60, [&](std::uint64_t n) {
        const DialogManager* dm = DialogManager::Instance.get();
        // Latched, since the flag need not still be set when the walk ends.
        faded = faded || (dm != nullptr && dm->fadeAnimator &&
                          dm->fadeAnimator->getBool(DialogManager::Fade1));
        const dw::Object* yuri = game.engine.scenes().active().findWithTag("Player");
        if (n % 60 == 0 && yuri != nullptr) {
            const dw::Vec3 p = yuri->transform().position();
            trace += std::to_string(n) + ": " + std::to_string(static_cast<int>(p.x)) + ", " +
                     std::to_string(static_cast<int>(p.y)) + "\n";
        }
    });
    ASSERT_TRUE(game.engine.quitRequested()) << trace;
    const dw::Object* yuri = scene.findWithTag("Player");
    // Both objects belong to the scene loaded above, so the walk must quit before that scene is
    // unloaded.
    EXPECT_GT(yuri->transform().position().x, end->transform().position().x) << trace;
    EXPECT_TRUE(faded) << "the talk's fade never ran";

    const dw::Json saved = readJson(data / "SaveData.json");
    dw::Json webs = dw::Json::array();
    dw::Json spiders = dw::Json::array();
    // Arrays compare in order, so the save must list webs 7001 to 7010 and spiders 7001 to 7005
    // ascending.
    for (int id = 7001; id <= 7010; ++id) {
        webs.push_back(id);
        if (id <= 7005) {
            spiders.push_back(id);
        }
    }
    EXPECT_EQ(saved.at("SpiderWebs"), webs) << trace;
    EXPECT_EQ(saved.at("Spiders"), spiders) << trace;
    EXPECT_EQ(saved.at("FinishedDialogues"), dw::Json::array({kLevel7}));
    EXPECT_EQ(saved.at("CurrentLevel"), kLevel7);
    // The key must exist even with no drops taken, as at() throws on a missing one.
    EXPECT_EQ(saved.at("Collectibles"), dw::Json::array());
    std::filesystem::remove_all(data);
}

} // namespace

#include "LevelFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include <unistd.h>

namespace {

constexpr int kLevel5 = 7;

dw::Json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return dw::Json::parse(in);
}

dw::Json ids(int first, int last) {
    dw::Json out = dw::Json::array();
    for (int id = first; id <= last; ++id) {
        out.push_back(id);
    }
    return out;
}

// The committed walk (tests/fixtures/levels/level5_walkthrough.steps): from the first checkpoint
// through the doors, the pipe and the nest halls to the end, taking every drop and the fragment,
// tearing every web and knocking down every spider; the save holds it all.
TEST(Level5Walkthrough, EveryDropWebAndSpiderThroughTheDoorsAndThePipe) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("dewfall-level5-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level5_walkthrough.input", data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 5");
    const dw::Object* doorBack = scene.findPath("Level/objects/door back");
    const dw::Object* pipeEnd = scene.findPath("Level/objects/pipe end");
    ASSERT_NE(doorBack, nullptr);
    ASSERT_NE(pipeEnd, nullptr);
    std::string trace;
    float smallest = 1.0f;
    game.runToQuit(60 * 60, [&](std::uint64_t n) {
        const dw::Object* yuri = game.engine.scenes().active().findWithTag("Player");
        if (yuri == nullptr) {
            return;
        }
        smallest = std::min(smallest, yuri->transform().localScale().y);
        if (n % 60 == 0) {
            const dw::Vec3 p = yuri->transform().position();
            trace += std::to_string(n) + ": " + std::to_string(static_cast<int>(p.x)) + ", " +
                     std::to_string(static_cast<int>(p.y)) + "\n";
        }
    });
    ASSERT_TRUE(game.engine.quitRequested()) << trace;
    const dw::Object* yuri = scene.findWithTag("Player");
    // Past the wall the doors lead through and past the pipe, grown back to her size.
    EXPECT_GT(yuri->transform().position().x, pipeEnd->transform().position().x + 3000.0f)
        << trace;
    EXPECT_LT(smallest, 0.5f) << "she never shrank for the pipe";
    EXPECT_FLOAT_EQ(yuri->transform().localScale().y, 1.0f);

    const dw::Json saved = readJson(data / "SaveData.json");
    EXPECT_EQ(saved.at("Collectibles"), ids(5001, 5026)) << trace;
    EXPECT_EQ(saved.at("SpiderWebs"), ids(5001, 5022)) << trace;
    EXPECT_EQ(saved.at("Spiders"), ids(5001, 5012)) << trace;
    EXPECT_EQ(saved.at("currentFragments"), 1);
    EXPECT_EQ(saved.at("CurrentLevel"), kLevel5);
    std::filesystem::remove_all(data);
}

} // namespace

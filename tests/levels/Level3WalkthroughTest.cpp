#include "LevelFixture.h"

#include "WebGroup.h"
#include "lever.h"
#include "waterwheel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int kLevel3 = 5;

std::filesystem::path freshFolder(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("dewfall-levels-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

dw::Json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return dw::Json::parse(in);
}

// The recorded walk through the mill: tear the webs at the wheel's lever, throw it, ride the
// lift up, jump the pits, tear the webs at "lever 1", throw it, ride the bridge and walk to the
// level's end. The save file it leaves holds both levers.
TEST(Level3Walkthrough, TearsTheWebsThrowsBothLeversAndRidesTheLiftAndTheBridgeToTheEnd) {
    const auto data = freshFolder("walk3");
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level3_walkthrough.input", data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 3");
    ASSERT_EQ(scene.buildIndex(), kLevel3);
    dw::Object* yuri = scene.findWithTag("Player");
    ASSERT_NE(yuri, nullptr);
    const dw::Object* end = scene.findPath("Level/objects/level end");
    const dw::Object* wheelWebs = scene.findPath("Level/wheel webs");
    auto* wheel = scene.findPath("Level/objects/waterwheel")->getComponent<Waterwheel>();
    ASSERT_NE(end, nullptr);

    std::string trace;
    bool rodeTheLift = false;
    const std::uint64_t frames = game.runToQuit(60 * 180, [&](std::uint64_t n) {
        const dw::Object* parent = yuri->parent();
        rodeTheLift = rodeTheLift || (parent != nullptr && parent->parent() != nullptr &&
                                      parent->parent()->name() == "lift");
        if (n % 10 == 0) {
            const dw::Vec3 p = yuri->transform().position();
            trace += std::to_string(n) + ": " + std::to_string(static_cast<int>(p.x)) + " " +
                     std::to_string(static_cast<int>(p.y)) +
                     (parent ? " on " + parent->name() : std::string()) + "\n";
        }
    });
    ASSERT_TRUE(game.engine.quitRequested()) << frames << "\n" << trace;

    EXPECT_TRUE(rodeTheLift) << trace;
    EXPECT_GT(yuri->transform().position().x, end->transform().position().x - 120.0f) << trace;
    EXPECT_TRUE(WebGroup::gone(wheelWebs->ref()));
    EXPECT_TRUE(wheel->turning());
    EXPECT_TRUE(wheel->hintEnabled());
    EXPECT_EQ(DefaultNamespace::Score::Levers,
              (std::unordered_set<std::string>{"wheel lever", "lever 1"}));
    const dw::Json saved = readJson(data / "SaveData.json");
    EXPECT_EQ(saved.at("Levers"), dw::Json::array({"lever 1", "wheel lever"})) << saved.dump();
    EXPECT_EQ(saved.at("CurrentLevel"), kLevel3) << saved.dump();
    EXPECT_EQ(saved.at("currentFragments"), 1) << saved.dump();
    EXPECT_EQ(saved.at("Collectibles").size(), 25u) << saved.dump();
    EXPECT_GT(saved.at("Hearts").get<int>(), 0) << saved.dump();
    std::filesystem::remove_all(data);
}

} // namespace

#include "LevelFixture.h"

#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace {

constexpr int kLevel4 = 6;

// The recorded walk through the waterworks: up the wall on the fountain's jet, through the pipe
// small and on the "Rohre" layer, down through the door, over the gap on the platform, up on
// the lift its lever starts, down through the cistern's door, over its flood on the second
// platform, up the second fountain, through the second pipe and over the outflow on the raft,
// to the level's end. The save file it leaves holds the lever,
// every drop and the fragment.
TEST(Level4Walkthrough, RidesTheFountainThePipeTheDoorThePlatformAndTheLiftToTheEnd) {
    const auto data = levels::freshFolder("walk4");
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level4_walkthrough.input", data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 4");
    ASSERT_EQ(scene.buildIndex(), kLevel4);
    const dw::ObjectRef yuriRef = scene.findWithTag("Player")->ref();
    dw::Object* yuri = yuriRef.get();
    ASSERT_NE(yuri, nullptr);
    const auto* sprite = yuri->getComponent<dw::SpriteRenderer>();

    std::string trace;
    dw::Vec2 scaleAtTheEnd;
    std::string layerAtTheEnd;
    std::set<std::string> rode;
    bool smallInThePipe = false;
    float largestJump = 0.0f;
    dw::Vec3 last = yuri->transform().position();
    // The level end loads "Level 5"; a fall into the gap would load "Level 4" again.
    std::string next;
    const std::uint64_t frames = game.runToQuit(60 * 180, [&](std::uint64_t n) {
        if (!yuriRef.exists()) {
            if (next.empty()) {
                next = game.engine.scenes().active().name();
            }
            return;
        }
        const dw::Object* parent = yuri->parent();
        if (parent != nullptr && parent->name() == "rider" && parent->parent() != nullptr) {
            rode.insert(parent->parent()->name());
        }
        if (parent != nullptr && parent->name() == "fountain") {
            rode.insert("fountain");
        }
        const dw::Vec3 p = yuri->transform().position();
        largestJump = std::max(largestJump, (p - last).xy().magnitude());
        last = p;
        scaleAtTheEnd = yuri->transform().lossyScale();
        layerAtTheEnd = sprite->sortingLayer.str();
        smallInThePipe = smallInThePipe || (yuri->transform().lossyScale().y < 0.5f &&
                                            sprite->sortingLayer == "Rohre");
        if (n % 10 == 0) {
            trace += levels::traceLine(n, *yuri);
        }
    });
    ASSERT_TRUE(game.engine.quitRequested()) << frames << "\n" << trace;
    ASSERT_EQ(next, "Level 5") << trace;

    EXPECT_EQ(rode, (std::set<std::string>{"fountain", "platform", "lift", "platform 2",
                                           "fountain 2", "raft"}))
        << trace;
    EXPECT_TRUE(smallInThePipe) << trace;
    EXPECT_GT(largestJump, 1000.0f) << "the door moved her across the map\n" << trace;
    EXPECT_EQ(scaleAtTheEnd, dw::Vec2(1.0f, 1.0f));
    EXPECT_EQ(layerAtTheEnd, "Default");
    const dw::Json saved = levels::readJson(data / "SaveData.json");
    EXPECT_EQ(saved.at("Levers"), dw::Json::array({"hall lever"})) << saved.dump();
    EXPECT_EQ(saved.at("CurrentLevel"), kLevel4 + 1) << saved.dump();
    EXPECT_EQ(saved.at("currentFragments"), 1) << saved.dump();
    EXPECT_EQ(levels::savedDropsOfLevel(saved, 4), 35) << saved.dump();
    EXPECT_GT(saved.at("Hearts").get<int>(), 0) << saved.dump();
    std::filesystem::remove_all(data);
}

} // namespace

namespace {

// A fall into a shaft that starts the level over (`RespawnPlayer`, which a map places only
// before its second checkpoint) loads the scene again: the drops she took stay taken (and
// hidden), and she wakes at the start with the first checkpoint lit.
TEST(LevelRestart, FallingInStartsTheLevelOverAndKeepsWhatWasTaken) {
    const auto data = levels::freshFolder("shaft");
    const auto script = data / "none.input";
    std::ofstream(script) << "600 quit\n";
    levels::GameRun game(script, data);
    dw::Scene* scene = &game.engine.scenes().loadNow("Level 4");
    game.engine.run(5);
    ASSERT_NE(scene->findPath("Level/objects/drop 12"), nullptr);
    DefaultNamespace::Score::Collectibles.insert(4012);
    dw::Object* yuri = scene->findWithTag("Player");
    const dw::Vec3 start = yuri->transform().position();
    game.loader->buildFromText(*scene,
                               R"({"objects": [{"prefab": "RespawnArea", "name": "shaft",
                                   "position": [)" +
                                   std::to_string(start.x + 2000.0f) + ", " +
                                   std::to_string(start.y) + R"(, 0]}]})",
                               "a shaft");
    yuri->transform().setPosition(start + dw::Vec3(2000.0f, 0.0f, 0.0f));
    game.engine.run(60);
    scene = &game.engine.scenes().active();
    ASSERT_EQ(scene->name(), "Level 4");
    yuri = scene->findWithTag("Player");
    EXPECT_NEAR(yuri->transform().position().x, 1400.0f, 40.0f) << "not back at the start";
    EXPECT_TRUE(DefaultNamespace::Score::Collectibles.contains(4012));
    game.engine.run(2);
    EXPECT_FALSE(
        scene->findPath("Level/objects/drop 12")->getComponent<dw::SpriteRenderer>()->enabled());
    EXPECT_EQ(DefaultNamespace::Score::checkpointPosition,
              scene->find("checkpoint 1")->transform().position().xy());
    std::filesystem::remove_all(data);
}

} // namespace

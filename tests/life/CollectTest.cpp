#include "LifeFixture.h"

#include "Data/Score.h"
#include "ManageData.h"
#include "MoistureCounter.h"
#include "SpeechbubbleBehavior.h"

#include "engine/ui/TextLabel.h"

namespace life {
namespace {

using DefaultNamespace::Score;

std::string drop(int id, float x, const std::string& name = "") {
    return R"(, {"prefab": "Collectible", "name": ")" +
           (name.empty() ? "drop " + std::to_string(id) : name) + R"(", "position": [)" +
           std::to_string(x) + R"(, 90], "set": {"CollectibleId": {"id": )" + std::to_string(id) +
           "}}}";
}

std::string counter(const dw::Scene& s) {
    return s.findPath("Level UI/Moisture/Counter")->getComponent<dw::TextLabel>()->text;
}

// The counter: the localised name, the game's count and the level's suffix, with no spaces
// between; scenes outside the table keep their label as it is.
TEST_F(LifeWorld, TheCounterShowsTheGamesCountAgainstTheLevelsSuffix) {
    const struct {
        const char* scene;
        int index;
        int before;
        const char* atStart;
        const char* afterOne;
    } cases[] = {
        {"Level 1", 3, 0, "Moisture: 0/14", "Moisture: 1/14"},
        {"Level 3", 5, 40, "Moisture: 40/56", "Moisture: 41/56"},
        {"Level 7", 9, 40, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Score::Reset();
        Score::Collectibles = {1};
        Score::currentCollectibleAmount = c.before;
        level(drop(5001, 300), c.scene, c.index);
        run(1);
        EXPECT_EQ(counter(*scene), c.atStart);
        standAt(300.0f, 0.0f, 3);
        EXPECT_EQ(Score::currentCollectibleAmount, c.before + 1) << "counted in every level";
        EXPECT_EQ(counter(*scene), c.afterOne);
        EXPECT_TRUE(saved()["Collectibles"].dump().find("5001") != std::string::npos);
    }
}

// A drop counts once: a restart and entering the level again never count it twice; the
// re-entered level shows it taken.
TEST_F(LifeWorld, ADropCountsOnceAcrossARestartAndAReentry) {
    level(drop(1001, 300));
    run(1);
    standAt(300.0f, 0.0f, 3);
    EXPECT_EQ(Score::currentCollectibleAmount, 1);
    press("r");
    run(3);
    standAt(300.0f, 0.0f, 3);
    EXPECT_EQ(Score::currentCollectibleAmount, 1);

    level(drop(1001, 300));
    run(2);
    EXPECT_FALSE(scene->find("drop 1001")->getComponent<dw::SpriteRenderer>()->enabled());
    standAt(300.0f, 0.0f, 3);
    EXPECT_EQ(Score::currentCollectibleAmount, 1);
    EXPECT_EQ(saved()["currentCollectibleAmount"], 1);
}

// The fragment is taken once and counted up to the level's number, so an extra count can never
// take the next level's fragment away; a level whose fragment was taken removes it at its start.
TEST_F(LifeWorld, TheFragmentCountsUpToTheLevelsNumber) {
    const struct {
        const char* scene;
        int index;
        int before;
        bool there;
        int after;
    } cases[] = {
        {"Level 1", 3, 0, true, 1},
        {"Level 2", 4, 1, true, 2},
        {"Level 2", 4, 2, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.before));
        Score::currentFragments = c.before;
        level("", c.scene, c.index);
        run(2);
        EXPECT_EQ(scene->find("fragment") != nullptr, c.there);
        standAt(5000.0f, 0.0f, 3);
        EXPECT_EQ(Score::currentFragments, c.after);
        EXPECT_EQ(scene->find("fragment"), nullptr);
    }
    // A second fragment in "Level 1" with the count at 1 leaves it at 1.
    Score::currentFragments = 1;
    level(R"(, {"prefab": "Fragment", "name": "spare", "position": [300, 100]})");
    run(2);
    standAt(300.0f, 0.0f, 3);
    EXPECT_EQ(Score::currentFragments, 1);
}

// The game's first drop opens her line for 5 seconds. The bubble is shared: a later line shown
// in the meantime keeps its own time and is not cut off by the first line's close.
TEST_F(LifeWorld, TheFirstDropsLineClosesOnlyItself) {
    level(drop(1001, 300) + drop(1002, 600));
    auto* bubble = scene->findPath("Level UI/Lever Button/Speech Bubble Container/Speech Bubble")
                       ->getComponent<Speechbubble>();
    dw::Object* container = bubble->object().parent();
    run(1);
    standAt(300.0f, 0.0f, 3);
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(bubble->text->text, "Oh! A drop of dew. I feel a little less dry already.");
    standAt(600.0f, 0.0f, 3);
    EXPECT_EQ(bubble->text->text, "Oh! A drop of dew. I feel a little less dry already.")
        << "only the game's first drop speaks";
    run(300);
    EXPECT_FALSE(container->activeSelf());

    // Again, with another line taking the bubble after two seconds.
    Score::Collectibles.clear();
    level(drop(1001, 300));
    bubble = scene->findPath("Level UI/Lever Button/Speech Bubble Container/Speech Bubble")
                 ->getComponent<Speechbubble>();
    container = bubble->object().parent();
    run(1);
    standAt(300.0f, 0.0f, 3);
    run(120);
    bubble->PlayerSpeech("A later line.", 1.0f, false);
    run(200);
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(bubble->text->text, "A later line.");
}

// The end screen's label counts against the game's real total.
TEST_F(LifeWorld, TheMoistureCounterShowsTheGamesTotal) {
    Score::currentCollectibleAmount = 37;
    load(R"([{"name": "label", "components": [{"type": "Canvas"}, {"type": "TextLabel"},
             {"type": "MoistureCounter", "text": "label"}]}])",
         "Ending", 11);
    run(1);
    EXPECT_EQ(scene->find("label")->getComponent<dw::TextLabel>()->text,
              "Moisture collected: 37 / 121");
}

// A save from a later version may name drops, checkpoints' levels and levers this one does not
// have: they load and stay in the file at the next save.
TEST_F(LifeWorld, UnknownNamesInTheSaveAreKept) {
    {
        std::ofstream(savePath()) << R"({"Collectibles": [99001, 1001], "Levers": ["lever 99"],
            "SpiderWebs": [99005], "CurrentLevel": 42, "NewPlayer": false})";
    }
    level(drop(1002, 300));
    scene->find("Yuri")->getComponent<ManageData>()->LoadData();
    run(1);
    standAt(300.0f, 0.0f, 3);
    const auto file = saved();
    EXPECT_EQ(file["Collectibles"], nlohmann::json::parse("[1001, 1002, 99001]"));
    EXPECT_EQ(file["Levers"], nlohmann::json::parse(R"(["lever 99"])"));
    EXPECT_EQ(file["SpiderWebs"], nlohmann::json::parse("[99005]"));
}

// A drop inside a checkpoint's area: both are taken in one frame, and the file holds both.
TEST_F(LifeWorld, ADropAndACheckpointInOneFrameAreBothSaved) {
    level(drop(1003, 800) + R"(, {"prefab": "Checkpoint", "name": "second", "position": [800, 80],
        "set": {"Checkpoint": {"manageData": "Yuri"}}})");
    run(2);
    standAt(800.0f, 0.0f, 2);
    const auto file = saved();
    EXPECT_EQ(file["Collectibles"], nlohmann::json::parse("[1003]"));
    EXPECT_EQ(file["NewPlayer"], false);
    EXPECT_NEAR(file["location"]["x"].get<float>(), 800.0f, 1.0f);
}

} // namespace
} // namespace life

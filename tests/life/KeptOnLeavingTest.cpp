// What she did is in the file by the next frame, so closing the game then loses nothing; and a
// run that cannot save keeps what it did in memory through a restart.
#include "LifeFixture.h"

#include "Data/Score.h"
#include "EnemyMovement.h"
#include "ManageData.h"
#include "SavedGame.h"
#include "SpiderFall.h"

#include "engine/ui/TextLabel.h"

#include <functional>

namespace life {
namespace {

using DefaultNamespace::Score;

/// Saves on their own thread, as the app makes them, until the end of the test.
struct AsTheAppSaves {
    AsTheAppSaves() { ManageData::SaveInBackground(true); }
    ~AsTheAppSaves() { ManageData::SaveInBackground(false); }
};

struct Deed {
    const char* what;
    std::string objects;
    /// Does it; true once it is done (she may need frames to get there).
    std::function<bool(LifeWorld&)> done;
    std::function<void(const nlohmann::json&)> inFile;
};

const std::string kSpider = R"(,
  {"name": "route", "children": [{"name": "a", "position": [2400, 40]},
                                 {"name": "b", "position": [1600, 40]}]},
  {"prefab": "Spider", "position": [2000, 40],
   "set": {"EnemyMovement": {"waypoints": ["route/a", "route/b"]}, "SpiderId": {"id": 1001}}})";

TEST_F(LifeWorld, AKillAFragmentAndADropAreKeptWhenSheQuitsInTheNextFrame) {
    const Deed deeds[] = {
        {"kill", kSpider,
         [](LifeWorld& w) {
             // As the attack's hit does.
             dw::Object* spider = w.scene->find("spider");
             spider->getComponent<EnemyMovement>()->setEnabled(false);
             auto* fall = spider->getComponent<SpiderFall>();
             fall->setEnabled(true);
             fall->ParentParent();
             return true;
         },
         [](const nlohmann::json& f) { EXPECT_EQ(f["Spiders"], nlohmann::json::array({1001})); }},
        {"fragment", "",
         [](LifeWorld& w) {
             w.standAt(5000.0f, 0.0f, 1);
             return Score::currentFragments == 1;
         },
         [](const nlohmann::json& f) { EXPECT_EQ(f["currentFragments"], 1); }},
        {"drop",
         R"(, {"prefab": "Collectible", "position": [300, 90], "set": {"CollectibleId": {"id": 1003}}})",
         [](LifeWorld& w) {
             w.standAt(300.0f, 0.0f, 1);
             return Score::Collectibles.contains(1003);
         },
         [](const nlohmann::json& f) {
             EXPECT_EQ(f["Collectibles"], nlohmann::json::array({1003}));
             EXPECT_EQ(f["currentCollectibleAmount"], 1);
         }},
    };
    const AsTheAppSaves background;
    for (const Deed& d : deeds) {
        SCOPED_TRACE(d.what);
        Score::Reset();
        level(d.objects);
        run(2);
        int frames = 0;
        while (!d.done(*this) && ++frames < 10) {
        }
        ASSERT_LT(frames, 10) << "not done";
        // The next frame, then the game closes: what a quit leaves is what was saved.
        run(1);
        ManageData::FinishSaving();
        d.inFile(saved());
    }
    // The spider's fall plays on after its kill is kept, and it is gone at the bottom.
    const dw::ObjectRef spider = [&] {
        Score::Reset();
        level(kSpider);
        run(2);
        dw::Object* s = scene->find("spider");
        s->getComponent<EnemyMovement>()->setEnabled(false);
        s->getComponent<SpiderFall>()->setEnabled(true);
        s->getComponent<SpiderFall>()->ParentParent();
        return s->ref();
    }();
    run(30);
    ASSERT_FALSE(spider.isDestroyed()) << "removed before its fall";
    EXPECT_TRUE(spider.get()->getComponent<SpiderFall>()->enabled()) << "its fall is over";
    run(200);
    EXPECT_TRUE(spider.isDestroyed());
    EXPECT_TRUE(Score::Spiders.contains(1001));
}

// When the save could not be read nor kept aside the run saves nothing, and what it has done
// stays in memory: a restart from the checkpoint, which reads the file back, keeps it.
TEST_F(LifeWorld, PlayingWithoutSavingARestartKeepsWhatTheRunHasDone) {
    const std::filesystem::path notAFolder = data / "data";
    std::ofstream(notAFolder) << "not a folder";
    dw::setPersistentDataPath(notAFolder);
    ::testing::internal::CaptureStderr();
    SavedGame::ReadAtStart();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("this run saves nothing"), std::string::npos) << told;
    Score::Collectibles = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
    Score::currentCollectibleAmount = 9;
    level(
        R"(, {"prefab": "Collectible", "position": [300, 90], "set": {"CollectibleId": {"id": 1010}}})");
    run(2);
    standAt(300.0f, 0.0f, 3);
    ASSERT_EQ(Score::currentCollectibleAmount, 10);
    press("r");
    run(3);
    ManageData::ResumeSaving();
    EXPECT_EQ(Score::currentCollectibleAmount, 10);
    EXPECT_EQ(Score::Collectibles.size(), 10u);
    EXPECT_EQ(scene->findPath("Level UI/Moisture/Counter")->getComponent<dw::TextLabel>()->text,
              "Moisture: 10/14");
    std::ifstream in(notAFolder);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a folder");
}

} // namespace
} // namespace life

/*
 * Builds small scenes by hand around the components that end a level, move the story on and show
 * the statistics, then steps the engine and checks the active scene, the shared score and the save
 * file. The level tests call the trigger handler directly instead of walking the heroine into it,
 * so no physics contact is needed. The score is static and outlives each scene, which is why tests
 * set the fields they check before they act. A scene change asked for by a handler is looked for
 * only after a further step.
 */
#include "MenusFixture.h"

#include "EndLevel.h"
#include "ItemCollector.h"
#include "SetStats.h"
#include "SpiritChecki.h"
#include "StoryKey.h"

#include "engine/i18n/StringTables.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/TextLabel.h"

using DefaultNamespace::Score;

namespace {

// Plain pointers into the scene that was built last. They are good only while that scene and the
// object live, so a test that destroys one or moves on must keep a reference or build again.
struct LevelEndScene {
    EndLevel* end = nullptr;
    dw::Object* heroine = nullptr;
    dw::Object* barrier = nullptr;
    dw::Object* fragment = nullptr;
    dw::SpriteRenderer* spirit = nullptr;
};

} // namespace

class LevelEnd : public MenusTest {
protected:
    // Enters the named scene and adds what the level's end looks at: the heroine, the spirit, the
    // collector with its fragment, and the barrier. The references between them are set by hand
    // before the closing step, so the components' first frame already finds them.
    LevelEndScene build(const std::string& level, bool withFragment = true) {
        enter(level);
        LevelEndScene s;
        s.heroine = &addHeroine();
        // The heroine's first child, with a collider of its own: it stands for a part of her that
        // must not end the level.
        dw::Object& soles = scene->createObject("soles", s.heroine);
        soles.addComponent<dw::BoxCollider2D>();
        dw::Object& spirit = scene->createObject("Spirit");
        spirit.setTag("spirit checki");
        s.spirit = &spirit.addComponent<dw::SpriteRenderer>();
        spirit.addComponent<SpiritChecki>().player = s.heroine->ref();
        ItemCollector& collector = s.heroine->addComponent<ItemCollector>();
        if (withFragment) {
            s.fragment = &scene->createObject("fragment");
            s.fragment->setTag("Fragment");
            collector.fragment = s.fragment->ref();
        }
        dw::Object& end = scene->createObject("level end");
        // A place unlike the heroine's or the origin, so that a checkpoint position taken from the
        // level's end can be told apart.
        end.transform().setPosition({9000.0f, 400.0f, 0.0f});
        s.barrier = &scene->createObject("barrier", &end);
        s.end = &end.addComponent<EndLevel>();
        s.end->player = s.heroine->ref();
        s.end->barrier = s.barrier->ref();
        step();
        return s;
    }
};

TEST_F(LevelEnd, LeadsEachLevelToTheNextSceneInTheList) {
    const std::pair<const char*, const char*> cases[] = {
        {"Level 1", "Level 2"}, {"Level 6", "Level 7"}, {"Level 7", "Fight"}, {"Fight", "Ending"}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from);
        LevelEndScene s = build(from);
        // Starts below the full three, so the check afterwards proves that the hearts are filled
        // up on leaving.
        Score::Hearts = 1;
        s.end->OnTriggerEnter(*s.heroine);
        step();
        EXPECT_EQ(engine.scenes().active().name(), to);
        EXPECT_EQ(Score::CurrentLevel, engine.scenes().buildIndexOf(to));
        EXPECT_EQ(Score::Hearts, 3);
    }
}

TEST_F(LevelEnd, SavesAsACheckpointThroughTheHeroineOnlyWhileTheSpiritShows) {
    LevelEndScene s = build("Level 2");
    const int checkpoint = Score::CurrentCheckpoint;
    // Set to a place in Level 2 so that the zero expected below shows a reset and not just an
    // untouched default.
    Score::location = {8600.0f, 560.0f};
    s.end->OnTriggerEnter(*s.heroine);
    // The save is read before any step: the handler itself writes it, already with the next
    // level's index, 5 for Level 3.
    EXPECT_EQ(saved().CurrentLevel, 5);
    // No place of this level's map goes with the next level: a continue starts at its start.
    EXPECT_EQ(saved().location, (dw::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(Score::CurrentCheckpoint, checkpoint + 1);
    EXPECT_FALSE(s.spirit->enabled()) << "the spirit still shows";
    EXPECT_EQ(Score::checkpointPosition, (dw::Vec2{9000.0f, 400.0f}));
    EXPECT_EQ(Score::location, (dw::Vec2{0.0f, 0.0f}));
    step();

    LevelEndScene hidden = build("Level 3");
    hidden.spirit->setEnabled(false);
    // The first half of the test left a save file; without removing it the check below would find
    // that one.
    std::filesystem::remove(savePath());
    hidden.end->OnTriggerEnter(*hidden.heroine);
    // A hidden spirit stops only the saving. The way to Level 4 still opens.
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    step();
    EXPECT_EQ(engine.scenes().active().name(), "Level 4");
}

TEST_F(LevelEnd, StaysClosedWhenTheNextSceneIsNotBuilt) {
    unbuild("Level 4");
    LevelEndScene s = build("Level 3");
    // Set by hand to Level 3's own index, so a handler that counted up before checking the next
    // scene would show as another number.
    Score::CurrentLevel = 5;
    s.end->OnTriggerEnter(*s.heroine);
    step();
    EXPECT_EQ(engine.scenes().active().name(), "Level 3");
    EXPECT_EQ(Score::CurrentLevel, 5);
    EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(LevelEnd, IgnoresAnythingButTheHeroinesBody) {
    LevelEndScene s = build("Level 1");
    // The soles first, then an object that has nothing to do with her: neither may lead on or
    // write a save.
    s.end->OnTriggerEnter(*s.heroine->child(0));
    dw::Object& rock = scene->createObject("rock");
    s.end->OnTriggerEnter(rock);
    step();
    EXPECT_EQ(engine.scenes().active().name(), "Level 1");
    EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(LevelEnd, BarrierOpensOnceTheFragmentIsGone) {
    LevelEndScene s = build("Level 1");
    // The raw pointer must not be read once the barrier is destroyed; the reference can still be
    // asked whether it is.
    const dw::ObjectRef barrier = s.barrier->ref();
    step(3);
    EXPECT_FALSE(barrier.isDestroyed());
    s.fragment->destroy();
    step(2);
    EXPECT_TRUE(barrier.isDestroyed());

    // A collector whose fragment was never set must not be taken for one whose fragment is gone,
    // or the barrier would open at once.
    LevelEndScene none = build("Level 2", false);
    step(3);
    EXPECT_FALSE(none.barrier->pendingDestroy()) << "a level without a fragment opened";
}

// The story scenes move on at a key or tap that went down once their text has stood a moment:
// never at one held from the scene before, nor at the fight's last attack tap landing in the
// first frames, however the player leaves.
TEST_F(MenusTest, AnyKeyScenesWaitForAKeyAfterTheirTextHasStood) {
    const std::pair<const char*, const char*> scenes[] = {{"Opening", "Darkness"},
                                                          {"Controls", "Main Menu"},
                                                          {"Ending", "End Menu"},
                                                          {"Credits 2", "End Menu"}};
    // The waiting time in whole frames, taken from the component's own constant, so the cases
    // below move with it if it changes.
    const int settle = static_cast<int>(StoryKey::kSettleSeconds * dw::Time::kStepsPerSecond);
    struct Case {
        const char* what;
        /// Frames after the scene's first frame at which the input goes down.
        int at;
        bool tap;
        bool movesOn;
    };
    // The cases lie on both sides of the edge: two frames before the moment ends is too early, one
    // frame after it counts. The first two also mix key and tap, since both must obey the same
    // wait.
    const Case cases[] = {
        {"a key in the first frames", 2, false, false},
        {"a tap in the first frames", 10, true, false},
        {"a key just before the moment is over", settle - 2, false, false},
        {"a key once it is over", settle + 1, false, true},
        {"a tap once it is over", settle + 30, true, true},
    };
    for (const auto& [from, to] : scenes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(from) + ": " + c.what);
            // Held from the scene before, and let go only after the moment: never counts.
            events->queued.push_back(dw::InputEvent::keyDown("return"));
            step();
            enter(from);
            scene->createObject("story").addComponent<EndLevel>();
            step();
            // One frame has already run, so for a case at 2 one more passes here, and a tap queued
            // next is read in the second frame after the first.
            step(c.at - 1);
            if (c.tap) {
                events->queued.push_back(
                    dw::InputEvent::touch(1, dw::TouchPhase::Began, {300.0f, 200.0f}));
                // Down and up are queued together and arrive in one frame, so a short tap must
                // count by its going down alone.
                events->queued.push_back(
                    dw::InputEvent::touch(1, dw::TouchPhase::Ended, {300.0f, 200.0f}));
            } else {
                press("x");
            }
            step();
            // An early input must be dropped and not remembered, so the test waits past the
            // moment. The held return is let go only then, to show that a release does not count
            // either.
            if (c.at < settle) {
                // Nothing moves it on later either: the held key lets go after the moment.
                step(settle);
                events->queued.push_back(dw::InputEvent::keyUp("return"));
                step(3);
            }
            EXPECT_EQ(engine.scenes().active().name(), c.movesOn ? to : from);
            if (c.at >= settle) {
                // The early cases have let go of return already. Here it is still down, and the
                // next case needs it up to press it afresh.
                events->queued.push_back(dw::InputEvent::keyUp("return"));
                step();
            }
        }
    }
    EXPECT_EQ(Score::CurrentLevel, 2) << "the opening records the scene it leads to";
}

// The title does not simply rise with the count: none gives 2, exactly one gives 3, the low band
// gives 1, and from there it goes 3, 4, 5. For gems 60 is still 1, 61 to 75 give 3, 76 to 100 give
// 4, and 101 upwards gives 5. Each kind has its own edges.
TEST(StatsTitles, BandsByCountForEachKind) {
    using C = SetStats::Count;
    struct Case {
        C kind;
        int count;
        int title;
    };
    const Case cases[] = {
        {C::Gems, 0, 2},     {C::Gems, 1, 3},     {C::Gems, 2, 1},     {C::Gems, 57, 1},
        {C::Gems, 60, 1},    {C::Gems, 61, 3},    {C::Gems, 75, 3},    {C::Gems, 76, 4},
        {C::Gems, 100, 4},   {C::Gems, 101, 5},   {C::Gems, 121, 5},   {C::Webs, 0, 2},
        {C::Webs, 1, 3},     {C::Webs, 45, 1},    {C::Webs, 46, 3},    {C::Webs, 65, 3},
        {C::Webs, 66, 4},    {C::Webs, 88, 4},    {C::Webs, 89, 5},    {C::Spiders, 0, 2},
        {C::Spiders, 1, 3},  {C::Spiders, 10, 1}, {C::Spiders, 11, 3}, {C::Spiders, 20, 3},
        {C::Spiders, 21, 4}, {C::Spiders, 40, 4}, {C::Spiders, 41, 5}, {C::Spiders, 55, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + ": " + std::to_string(c.count));
        EXPECT_EQ(SetStats::TitleIndex(c.kind, c.count), c.title);
    }
}

TEST_F(MenusTest, StatisticsShowTheCountsThenSaveANewGame) {
    enter("Ending");
    dw::Object& o = scene->createObject("stats");
    GoMain& goMain = o.addComponent<GoMain>();
    // Switched off so that it does not act during the test; the data component still gets its
    // reference.
    goMain.setEnabled(false);
    o.addComponent<ManageData>().script = dw::ComponentRef<GoMain>(&goMain);
    SetStats& stats = o.addComponent<SetStats>();
    dw::TextLabel* labels[3];
    for (int i = 0; i < 3; ++i) {
        labels[i] = &scene->createObject("line").addComponent<dw::TextLabel>();
    }
    stats.gemText = labels[0];
    stats.webText = labels[1];
    stats.spiderText = labels[2];
    // Only the titles these counts should choose are filled in: 57 gems fall in band 1, no webs in
    // 2 and one spider in 3. A wrong band would not give the expected text.
    stats.gemTitle1 = {"Ending", "gem1"};
    stats.webTitle2 = {"Ending", "web2"};
    stats.spiderTitle3 = {"Ending", "spider3"};
    for (std::int64_t id = 1; id <= 57; ++id) {
        Score::Collectibles.insert(id);
    }
    Score::Spiders = {3001};
    // The opposite of what the file must hold afterwards, so the check proves that a new game was
    // written.
    Score::NewPlayer = false;
    Score::CurrentLevel = 10;
    Score::CurrentlySelectedLocale = {"de"};
    // One frame does it all, and the order inside it matters: the labels must take the counts
    // before the score is cleared and saved.
    step();
    EXPECT_EQ(labels[0]->text, "57/121: " + dw::Localization::text("Ending", "gem1"));
    EXPECT_EQ(labels[1]->text, "0/108: " + dw::Localization::text("Ending", "web2"));
    EXPECT_EQ(labels[2]->text, "1/55: " + dw::Localization::text("Ending", "spider3"));
    EXPECT_TRUE(Score::Collectibles.empty());
    const DataToSave file = saved();
    EXPECT_TRUE(file.NewPlayer);
    EXPECT_TRUE(file.Collectibles.empty());
    EXPECT_TRUE(file.Spiders.empty());
    // The chosen language is the one thing here that must survive the new game.
    EXPECT_EQ(file.selectedLocale.code, "de");
}

/*
 * Steps a small engine frame by frame and compares the exact order in which components get their
 * entry points. Recorders write into the fixture's log and take() empties it, so each expectation
 * covers only what happened since the previous take(). Small helper components create, destroy or
 * request a scene load from inside their own Update, which shows what happens at once and what
 * waits for the frame's end. The later tests add a two-scene list with a builder and a preparer to
 * follow the same log across scene changes.
 */
#include "CoreFixture.h"

#include "engine/core/Handle.h"

namespace {

using LifecycleTest = CoreFixture;

// Awake and OnEnable are logged inside record() itself, before any step. The first step then runs
// Start on every recorder before the first Update, and the second step shows that Start is not
// repeated.
TEST_F(LifecycleTest, FrameOrderIsSceneOrderDepthFirstThenComponents) {
    dw::Object& a = make("a");
    record(a, "a1");
    record(a, "a2");
    dw::Object& child = make("child", &a);
    record(child);
    record(make("b"));
    EXPECT_EQ(take(), (Log{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "child.Awake",
                           "child.OnEnable", "b.Awake", "b.OnEnable"}));
    engine.step();
    EXPECT_EQ(take(), (Log{"a1.Start", "a2.Start", "child.Start", "b.Start", "a1.Update",
                           "a2.Update", "child.Update", "b.Update"}));
    engine.step();
    EXPECT_EQ(take(), (Log{"a1.Update", "a2.Update", "child.Update", "b.Update"}));
}

// Makes a new object with a Recorder during its own Update.
class Spawner : public dw::Component {
public:
    // Must be set before the first step: a Recorder given a null log stays silent.
    std::vector<std::string>* log = nullptr;
    // Limits the spawning to one object; otherwise the second step would log another Awake,
    // OnEnable and Start.
    bool done = false;
    void Update() override {
        if (!done) {
            done = true;
            object().scene().createObject("spawned").addComponent<Recorder>(log);
        }
    }
};

TEST_F(LifecycleTest, AnObjectMadeDuringAFrameStartsBeforeItsPhysicsAndUpdatesInTheNext) {
    make("spawner").addComponent<Spawner>().log = &log;
    engine.step();
    EXPECT_EQ(take(), (Log{"spawned.Awake", "spawned.OnEnable", "spawned.Start"}));
    engine.step();
    EXPECT_EQ(take(), (Log{"spawned.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentsGetNoStartOrUpdateUntilEnabled) {
    dw::Object& o = make("o");
    Recorder& r = record(o);
    r.setEnabled(false);
    // Drops Awake, OnEnable and the OnDisable that switching it off has just logged.
    take();
    engine.run(2);
    EXPECT_EQ(take(), Log{});
    r.setEnabled(true);
    EXPECT_EQ(take(), Log{"o.OnEnable"});
    engine.step();
    EXPECT_EQ(take(), (Log{"o.Start", "o.Update"}));
    // Off and on again between two frames reports both changes but brings no second Start, since
    // the component has already started.
    r.setEnabled(false);
    r.setEnabled(true);
    engine.step();
    EXPECT_EQ(take(), (Log{"o.OnDisable", "o.OnEnable", "o.Update"}));
}

// Awake depends on the object being active, while OnEnable and Start also need the component to be
// enabled.
TEST_F(LifecycleTest, ComponentsCreatedDisabledStillAwakeButStartOnlyWhenEnabled) {
    dw::Object& o = make("o");
    o.setActive(false);
    Recorder& r = record(o);
    EXPECT_EQ(take(), Log{});
    // Switched off before its object is first activated, so nothing is logged here and the
    // activation below brings Awake alone.
    r.setEnabled(false);
    o.setActive(true);
    EXPECT_EQ(take(), Log{"o.Awake"});
    engine.step();
    EXPECT_EQ(take(), Log{});
    r.setEnabled(true);
    engine.step();
    EXPECT_EQ(take(), (Log{"o.OnEnable", "o.Start", "o.Update"}));
}

// The child's own active flag is never touched: an inactive parent is enough to hold it back.
TEST_F(LifecycleTest, InactiveObjectsRunNothingAndWakeWhenActivated) {
    dw::Object& parent = make("parent");
    dw::Object& child = make("child", &parent);
    parent.setActive(false);
    record(child);
    engine.step();
    EXPECT_EQ(take(), Log{});
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    engine.step();
    EXPECT_EQ(take(), (Log{"child.Awake", "child.OnEnable", "child.Start", "child.Update"}));
    // OnDisable is logged at once, without a step in between.
    parent.setActive(false);
    EXPECT_EQ(take(), Log{"child.OnDisable"});
}

// Destroys an object in its Update and looks at it in the same frame.
class Destroyer : public dw::Component {
public:
    dw::ObjectRef target;
    // Both flags start at the opposite of what the test expects, so it fails if Update never
    // reached the target.
    bool existsAfter = false;
    bool destroyedAfter = true;
    void Update() override {
        if (dw::Object* t = target.get()) {
            t->destroy();
            existsAfter = target.exists();
            destroyedAfter = target.isDestroyed();
        }
    }
};

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& d = make("destroyer").addComponent<Destroyer>();
    // After the destroyer in the frame order: it still runs in the frame of its removal.
    dw::Object& victim = make("victim");
    record(victim);
    record(make("kid", &victim));
    d.target = victim.ref();
    // Taken before the step, because the victim reference no longer names a living object
    // afterwards.
    const dw::ObjectRef kid = victim.child(0)->ref();
    take();

    engine.step();
    EXPECT_TRUE(d.existsAfter);
    EXPECT_FALSE(d.destroyedAfter);
    // Both still get their Update after destroy() was called; removal then goes child first, each
    // object getting OnDisable directly followed by OnDestroy.
    EXPECT_EQ(take(),
              (Log{"victim.Start", "kid.Start", "victim.Update", "kid.Update", "kid.OnDisable",
                   "kid.OnDestroy", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_TRUE(d.target.isDestroyed());
    EXPECT_FALSE(d.target.exists());
    EXPECT_TRUE(kid.isDestroyed());
    EXPECT_EQ(scene->find("victim"), nullptr);
    EXPECT_EQ(scene->objectCount(), 1u);
}

// A handle that was never set answers false to both questions, so a false exists() alone does not
// mean destroyed.
TEST_F(LifecycleTest, HandlesTellNeverSetFromDestroyed) {
    const dw::ObjectRef unset;
    EXPECT_FALSE(unset.exists());
    EXPECT_FALSE(unset.isDestroyed());

    dw::Object& o = make("o");
    Recorder& r = record(o);
    const dw::ObjectRef ref = o.ref();
    const dw::ComponentRef<Recorder> cref(&r);
    EXPECT_TRUE(ref.exists());
    EXPECT_FALSE(ref.isDestroyed());
    EXPECT_EQ(cref.get(), &r);

    o.destroy();
    engine.step();
    EXPECT_TRUE(ref.isDestroyed());
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(cref.isDestroyed());
    EXPECT_EQ(cref.get(), nullptr);

    // A new object in the freed slot is not the old one.
    dw::Object& again = make("again");
    EXPECT_NE(again.ref(), ref);
    EXPECT_TRUE(ref.isDestroyed());
}

// Asks for a scene load in its Update.
class Loader : public dw::Component {
public:
    int buildIndex = 0;
    void Update() override { dw::engine().scenes().load(buildIndex); }
};

class SceneLoadTest : public CoreFixture {
protected:
    // Gives each loaded scene one recorded object named after it, and logs each preparation so its
    // place among the entry points can be checked.
    SceneLoadTest() {
        engine.scenes().setSceneList({{"First", ""}, {"Second", ""}});
        engine.scenes().setBuilder([this](dw::Scene& s, const dw::SceneInfo& info) {
            dw::Object& o = s.createObject(info.name + " object");
            o.addComponent<Recorder>(&log);
        });
        engine.scenes().setPreparer(
            [this](const dw::SceneInfo& info) { log.push_back("prepare " + info.name); });
    }
};

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrame) {
    // The fixture's pointer has to follow the load, since make() creates its objects in whatever
    // scene it points to.
    scene = &engine.scenes().loadNow("First");
    // A scene's load gets the next one of the list ready, after the new scene woke.
    EXPECT_EQ(take(), (Log{"First object.Awake", "First object.OnEnable", "prepare Second"}));
    make("asker").addComponent<Loader>().buildIndex = 1;
    // After the asker: the rest of the frame still runs once the load is asked for.
    record(make("after"));
    const dw::ObjectRef firstObject = scene->find("First object")->ref();
    take();

    engine.step();
    EXPECT_EQ(engine.scenes().active().name(), "Second");
    EXPECT_EQ(engine.scenes().active().buildIndex(), 1);
    EXPECT_TRUE(firstObject.isDestroyed());
    // The old scene finished its frame; the new one woke at its end and starts in the next.
    EXPECT_EQ(take(),
              (Log{"First object.Start", "after.Start", "First object.Update", "after.Update",
                   "First object.OnDisable", "First object.OnDestroy", "after.OnDisable",
                   "after.OnDestroy", "Second object.Awake", "Second object.OnEnable"}));
    engine.step();
    // Second is last in the list and its load logged no preparation, so this entry comes from the
    // explicit call.
    engine.scenes().prepare("First");
    EXPECT_EQ(take(), (Log{"Second object.Start", "Second object.Update", "prepare First"}));
}

TEST_F(SceneLoadTest, ObjectsThatSurviveLoadsKeepRunning) {
    scene = &engine.scenes().loadNow(0);
    dw::Object& keeper = make("keeper");
    make("inside", &keeper);
    record(keeper);
    engine.scenes().surviveLoads(keeper);
    engine.step();
    take();

    // The first step updates the keeper and then changes scene, the second updates it in the new
    // scene: two Updates in all.
    engine.scenes().load("Second");
    engine.step();
    engine.step();
    ASSERT_TRUE(keeper.ref().exists());
    EXPECT_EQ(engine.scenes().find("keeper"), &keeper);
    EXPECT_EQ(engine.scenes().find("inside"), keeper.child(0));
    Log l = take();
    // Counted instead of compared whole, because the log also holds the entries of both scenes'
    // own objects.
    EXPECT_EQ(std::count(l.begin(), l.end(), "keeper.Update"), 2) << ::testing::PrintToString(l);
    EXPECT_EQ(std::count(l.begin(), l.end(), "keeper.OnDestroy"), 0);
}

// With two scenes the valid indices are 0 and 1, so 2 and -1 lie just outside. Looking up an
// unknown name gives -1, while loading it throws.
TEST_F(SceneLoadTest, ScenesLoadByNameOrIndexAndUnknownOnesAreErrors) {
    EXPECT_EQ(engine.scenes().loadNow("Second").buildIndex(), 1);
    EXPECT_EQ(engine.scenes().loadNow(0).name(), "First");
    EXPECT_EQ(engine.scenes().buildIndexOf("Second"), 1);
    EXPECT_EQ(engine.scenes().buildIndexOf("Third"), -1);
    EXPECT_THROW(engine.scenes().load("Third"), dw::SceneError);
    EXPECT_THROW(engine.scenes().load(2), dw::SceneError);
    EXPECT_THROW(engine.scenes().load(-1), dw::SceneError);
    // A refused request must leave nothing waiting, or a later frame would act on it.
    EXPECT_FALSE(engine.scenes().loadPending());
}

TEST_F(SceneLoadTest, ABrokenSceneLeavesTheRunningOneAlone) {
    engine.scenes().loadNow(0);
    // Replaced only after First is built, so the failure strikes the second load alone.
    engine.scenes().setBuilder([](dw::Scene&, const dw::SceneInfo& info) {
        throw dw::SceneError(info.name + " is broken");
    });
    EXPECT_THROW(engine.scenes().loadNow(1), dw::SceneError);
    EXPECT_EQ(engine.scenes().active().name(), "First");
    EXPECT_NE(engine.scenes().find("First object"), nullptr);
}

} // namespace

/*
 * Runs small scenes for a set number of frames and checks the shared log, so that both the
 * receivers of a report and their order are fixed. Recorder logs what its object hears; Reactor
 * and Switcher serve the cases where Start, or a switch made in the middle of a frame, matters.
 * Where both sides of a contact hear of it, the older object comes first, so the order in which a
 * test creates its objects decides the expected log. Recorders must be attached before the frames
 * whose reports are wanted.
 */
#include "PhysicsFixture.h"

#include <functional>
#include <utility>

namespace phys {
namespace {

using Log = std::vector<std::string>;

TEST_F(PhysicsFixture, CollisionIsReportedOnceToBothSides) {
    recorder(floor());
    // The lower edge starts at 200 - 90 = 110 and lands well within the 90 frames. The crate then
    // rests on the floor, and this lasting contact must not be reported again.
    recorder(crate("crate", {0.0f, 200.0f}));
    frames(90);
    EXPECT_EQ(log, (Log{"floor hit crate", "crate hit floor"}));
}

/// A box falls through a trigger area; the setup may switch things off first.
struct Passage {
    const char* name;
    // Runs once both objects and their recorders exist, but before the first frame, so that no
    // contact has been made yet.
    std::function<void(Object& area, Object& crate)> setup;
    Log expected;
};

class Passages : public PhysicsFixture, public ::testing::WithParamInterface<Passage> {};

TEST_P(Passages, WhoHearsOfIt) {
    // The area spans y = -25 to 25. The crate's lower edge enters after a fall of 180 - 25 = 155
    // and its upper edge leaves after 220 + 25 = 245, both within 60 frames.
    Object& a = area("area", {0.0f, 0.0f}, {400.0f, 50.0f});
    recorder(a);
    Object& falling = crate("crate", {0.0f, 200.0f}, {40.0f, 40.0f});
    recorder(falling);
    GetParam().setup(a, falling);
    frames(60);
    EXPECT_EQ(log, GetParam().expected);
}

// A disabled Recorder silences its own side only, and the area still hears of the crate. A
// disabled collider or an inactive area makes no contact at all, so both sides stay silent.
INSTANTIATE_TEST_SUITE_P(
    Reports, Passages,
    ::testing::Values(
        Passage{"BothSidesOlderFirst",
                [](Object&, Object&) {},
                {"area enter crate", "crate enter area", "area exit crate", "crate exit area"}},
        Passage{"DisabledComponent",
                [](Object&, Object& c) { c.getComponent<Recorder>()->setEnabled(false); },
                {"area enter crate", "area exit crate"}},
        Passage{"DisabledCollider",
                [](Object&, Object& c) { c.getComponent<dw::Collider2D>()->setEnabled(false); },
                {}},
        Passage{"InactiveArea", [](Object& a, Object&) { a.setActive(false); }, {}},
        Passage{"AreaOnAnIgnoredLayer",
                [](Object& a, Object&) {
                    // Layers collide by the matrix, not by the query mask: layer 2 still reports.
                    a.setLayer(dw::kIgnoreRaycastLayer);
                },
                {"area enter crate", "crate enter area", "area exit crate", "crate exit area"}}),
    [](const auto& info) { return std::string(info.param.name); });

/// A box held still inside a trigger area.
class Inside : public PhysicsFixture {
protected:
    // The members are initialised in the order of their declaration, hall before inside. This
    // makes the area the older object, which the expected logs rely on.
    Inside()
        : hall(area("area", {0.0f, 0.0f}, {400.0f, 400.0f})),
          inside(crate("crate", {0.0f, 0.0f}, {40.0f, 40.0f})) {
        recorder(hall);
        recorder(inside);
        // Without gravity the crate stays at the origin, so an exit can only come from what a test
        // switches off.
        inside.getComponent<dw::Rigidbody2D>()->setGravityScale(0.0f);
        frames(2);
        // The two frames have delivered the enter reports; clearing them leaves each test only
        // what its own change causes.
        log.clear();
    }
    Object& hall;
    Object& inside;
};

TEST_F(Inside, SwitchingTheColliderOffTellsTheOtherSide) {
    auto* c = inside.getComponent<dw::Collider2D>();
    // The side that is switched off gets no exit itself. Switching it on again counts as a new
    // contact and is reported to both sides.
    c->setEnabled(false);
    frames(1);
    EXPECT_EQ(log, (Log{"area exit crate"}));
    c->setEnabled(true);
    frames(1);
    EXPECT_EQ(log, (Log{"area exit crate", "area enter crate", "crate enter area"}));
}

TEST_F(Inside, SwitchingTheBodyOffTellsTheOtherSide) {
    // The collider stays enabled here, yet its contact ends along with its body.
    inside.getComponent<dw::Rigidbody2D>()->setEnabled(false);
    frames(1);
    EXPECT_EQ(log, (Log{"area exit crate"}));
}

TEST_F(Inside, DeactivatingTheObjectTellsTheOtherSide) {
    inside.setActive(false);
    frames(1);
    EXPECT_EQ(log, (Log{"area exit crate"}));
}

TEST_F(Inside, DestroyingTheObjectTellsTheOtherSideWhileItStillExists) {
    inside.destroy();
    frames(1);
    // The suffix comes from Recorder, which asks the other object whether its destruction is
    // pending. It shows that the exit arrives while the crate can still be named.
    EXPECT_EQ(log, (Log{"area exit crate (going)"}));
    // The actual removal must not add a second exit.
    frames(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Inside, LoadingAnotherSceneReportsNothing) {
    // The crate and the area were touching until now, but a change of scene is not told as an
    // exit. The log belongs to the fixture, so it can still be read afterwards.
    engine.scenes().createEmpty("Next");
    frames(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsFixture, ChildCollidersRideTheirParentsBodyAndReportToBoth) {
    Object& spider = object("spider", {250.0f, 0.0f});
    box(spider, {50.0f, 50.0f});
    recorder(spider);
    Object& heroine = object("heroine", {0.0f, 0.0f});
    auto& rb = body(heroine);
    rb.setGravityScale(0.0f);
    recorder(heroine);
    // The heroine has no collider of her own. The circle's front starts at 60 + 20 = 80 and moves
    // 150 in 30 frames to 230, just past the spider's left side at 225.
    Object& attack = object("attack", {60.0f, 0.0f}, &heroine);
    auto& hit = attack.addComponent<dw::CircleCollider2D>();
    hit.setRadius(20.0f);
    hit.setTrigger(true);
    recorder(attack);
    EXPECT_EQ(hit.attachedRigidbody(), &rb);

    rb.setVelocity({300.0f, 0.0f});
    frames(30);
    EXPECT_NEAR(attack.transform().position().x, heroine.transform().position().x + 60.0f, 1e-3f);
    EXPECT_NEAR(hit.bounds().center.x, 60.0f + 150.0f, 1.0f);
    // The spider hears once, and of the object that holds the collider, not of the body's. On the
    // moving side the collider's object hears first and then the body's object.
    EXPECT_EQ(log, (Log{"spider enter attack", "attack enter spider", "heroine enter spider"}));
}

/// A heroine that physics moves, with a hit circle on a kinematic body of its own 60 units
/// ahead of her: her write-back is silent, yet the circle's body must go with her.
class CarriedCircle : public PhysicsFixture {
protected:
    CarriedCircle() {
        heroine.setGravityScale(0.0f);
        // The parent is set before the local position, since the 60 units are meant from the
        // heroine and not from the world's origin.
        attack.transform().setParent(&heroineObject.transform(), false);
        attack.transform().setLocalPosition({60.0f, 0.0f, 0.0f});
        hit.setRadius(20.0f);
        hit.setTrigger(true);
        recorder(attack);
    }

    // These initialisers run in the order of declaration and before the constructor's body, so
    // each component finds its object already made. Moving a line up would use a reference that is
    // not bound yet.
    Object& heroineObject = object("heroine", {0.0f, 0.0f});
    dw::Rigidbody2D& heroine = body(heroineObject);
    Object& attack = object("attack", {0.0f, 0.0f});
    dw::Rigidbody2D& circleBody = body(attack, BodyType::Kinematic);
    dw::CircleCollider2D& hit = attack.addComponent<dw::CircleCollider2D>();
};

TEST_F(CarriedCircle, FollowsItsRunningParentAndMeetsWhatLiesInHerPath) {
    Object& spider = area("spider", {250.0f, 0.0f}, {50.0f, 50.0f});
    recorder(spider);
    heroine.setVelocity({300.0f, 0.0f});
    // The circle's centre goes from 60 to 210, so its front at 230 is inside the spider's area,
    // which starts at 225.
    frames(30);
    EXPECT_NEAR(circleBody.position().x, attack.transform().position().x, 1e-2f);
    EXPECT_NEAR(circleBody.position().x, heroine.position().x + 60.0f, 1e-2f);
    // At x = 210 the ray misses the spider's area, so only the circle can answer. This shows that
    // its shape has moved in the physics world, not just its transform.
    auto seen = dw::Physics::raycast({circleBody.position().x, 100.0f}, {0.0f, -1.0f}, 200.0f);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->object, &attack);
    EXPECT_EQ(log, (Log{"attack enter spider", "spider enter attack"}));
    // Another 150 units bring the circle's rear to 360 - 20 = 340, past the area's right side at
    // 275.
    frames(30);
    EXPECT_EQ(log, (Log{"attack enter spider", "spider enter attack", "attack exit spider",
                        "spider exit attack"}));
}

TEST_F(CarriedCircle, GoesAlongWhenItsParentIsPutSomewhereByItsBody) {
    Object& crateObject = crate("crate", {1060.0f, 0.0f}, {50.0f, 50.0f});
    crateObject.getComponent<dw::Rigidbody2D>()->setGravityScale(0.0f);
    recorder(crateObject);
    frames(2);
    // The circle belongs 60 units ahead, at 1060, which is the crate's centre; one frame must both
    // move it and report the contact.
    heroine.setPosition({1000.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(circleBody.position().x, 1060.0f, 1e-2f);
    EXPECT_EQ(log, (Log{"attack enter crate", "crate enter attack"}));
}

TEST_F(PhysicsFixture, KinematicBodiesMeetTriggerAreasButNotStillColliders) {
    Object& hall = area("hall", {0.0f, 0.0f}, {100.0f, 100.0f});
    recorder(hall);
    Object& wall = object("wall", {0.0f, 300.0f});
    box(wall, {100.0f, 100.0f});
    recorder(wall);
    Object& spider = object("spider", {-200.0f, 0.0f});
    auto& rb = body(spider, BodyType::Kinematic);
    box(spider, {40.0f, 40.0f});
    recorder(spider);
    Object& walker = object("walker", {-200.0f, 300.0f});
    box(walker, {40.0f, 40.0f});
    recorder(walker);

    // At 600 units per second the spider covers 10 units a frame, the same pace as the walker
    // below. It goes from -200 to 400, right through the hall, which spans -50 to 50.
    rb.setVelocity({600.0f, 0.0f});
    for (int i = 0; i < 60; ++i) {
        // Moved by code, without a Rigidbody2D: neither the wall nor the hall hears of it.
        walker.transform().setPosition({-200.0f + 10.0f * static_cast<float>(i), 300.0f, 0.0f});
        frames(1);
    }
    EXPECT_NEAR(spider.transform().position().x, 400.0f, 1e-2f);
    EXPECT_EQ(log, (Log{"hall enter spider", "spider enter hall", "hall exit spider",
                        "spider exit hall"}));
}

dw::PhysicsSettings playersPassEnemies() {
    dw::PhysicsSettings s;
    // Switches off this one pair; the other pairs keep their defaults, which the crate named
    // "other" relies on to land.
    s.setCollides(s.layerIndex("Player"), s.layerIndex("Enemy"), false);
    return s;
}

class Matrix : public PhysicsFixture {
protected:
    // The fixture hands the settings to the physics system as it is created, so the matrix holds
    // before any collider exists.
    Matrix() : PhysicsFixture(playersPassEnemies()) {}
};

TEST_F(Matrix, IgnoredLayerPairsNeitherCollideNorReport) {
    Object& enemyFloor = floor("enemy floor");
    enemyFloor.setLayer(physics.settings().layerIndex("Enemy"));
    recorder(enemyFloor);
    Object& player = crate("player", {0.0f, 200.0f});
    player.setLayer(physics.settings().layerIndex("Player"));
    Object& other = crate("other", {300.0f, 200.0f});
    frames(60);
    // Falling from 200 to below -100 takes her through the floor. The other crate comes to rest
    // with its centre at half its height, 90.
    EXPECT_LT(player.transform().position().y, -100.0f);
    EXPECT_NEAR(other.transform().position().y, 90.0f, 1.0f);
    // Only the floor has a recorder, so its single line also shows that the player's passage was
    // not reported.
    EXPECT_EQ(log, (Log{"enemy floor hit other"}));
}

// Looks something up in Start and needs it for every report, as the game's hand-overs do.
class Reactor : public dw::Component {
public:
    std::vector<std::string>* log = nullptr;
    void Start() override { log->push_back(object().name() + " Start"); }
    void OnTriggerEnter(Object& other) override {
        log->push_back(object().name() + " enter " + other.name());
    }
};

// Runs its action once: in its first Update, or in its first report.
class Switcher : public dw::Component {
public:
    std::function<void()> action;
    bool onReport = false;
    void Update() override {
        if (!onReport) {
            fire();
        }
    }
    void OnTriggerEnter(Object&) override {
        if (onReport) {
            fire();
        }
    }

private:
    void fire() {
        if (action) {
            // The member is emptied before the action runs, so later frames and reports find
            // nothing to do, even if the action itself leads back here.
            std::exchange(action, nullptr)();
        }
    }
};

/// A kinematic hit circle at the origin, its collider and Reactor switched off.
Object& disabledCircle(dw::Scene& scene, Log& log) {
    // Made switched off, so that the circle neither meets the area nor gets its Start until a test
    // switches it on. The log is set before that, because Start already writes to it.
    Object& o = scene.createObject("circle");
    o.addComponent<dw::Rigidbody2D>().setBodyType(BodyType::Kinematic);
    auto& hit = o.addComponent<dw::CircleCollider2D>();
    hit.setRadius(20.0f);
    hit.setEnabled(false);
    auto& r = o.addComponent<Reactor>();
    r.log = &log;
    r.setEnabled(false);
    return o;
}

void switchOn(Object& circle) {
    circle.getComponent<dw::CircleCollider2D>()->setEnabled(true);
    circle.getComponent<Reactor>()->setEnabled(true);
}

struct HandOver {
    const char* name;
    // Arranges for a Reactor to meet the trigger area at the origin.
    std::function<void(dw::Scene&, Object& area, Log&)> setup;
};

class HandOvers : public PhysicsFixture, public ::testing::WithParamInterface<HandOver> {};

TEST_P(HandOvers, StartComesBeforeTheFirstReport) {
    Object& a = area("area", {0.0f, 0.0f}, {200.0f, 200.0f});
    // The area has no recorder, so the log holds the circle's lines alone: one Start, then one
    // enter, however late in a frame the Reactor was switched on.
    GetParam().setup(scene, a, log);
    frames(3);
    EXPECT_EQ(log, (Log{"circle Start", "circle enter area"}));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, HandOvers,
    ::testing::Values(HandOver{"EnabledInAnUpdate",
                               [](dw::Scene& scene, Object&, Log& log) {
                                   // The circle exists before the first frame and is only switched
                                   // on during it. The action runs after this setup has returned,
                                   // so it refers to the object held by the scene.
                                   Object& circle = disabledCircle(scene, log);
                                   scene.createObject("switch").addComponent<Switcher>().action =
                                       [&circle] { switchOn(circle); };
                               }},
                      HandOver{"MadeInAnUpdate",
                               [](dw::Scene& scene, Object&, Log& log) {
                                   // Here even the object is created inside the Update, so
                                   // creation, switching on and the first contact follow closely
                                   // on one another.
                                   scene.createObject("switch").addComponent<Switcher>().action =
                                       [&scene, &log] { switchOn(disabledCircle(scene, log)); };
                               }},
                      HandOver{"EnabledByAnEarlierReportOfThePhase",
                               [](dw::Scene& scene, Object& a, Log& log) {
                                   // The older area hears of the circle first and switches its
                                   // Reactor on.
                                   Object& circle = disabledCircle(scene, log);
                                   // The collider is on from the start, so the contact happens
                                   // while the Reactor is still off.
                                   circle.getComponent<dw::CircleCollider2D>()->setEnabled(true);
                                   auto& s = a.addComponent<Switcher>();
                                   // Keeps Update from firing the action; it waits for the area's
                                   // own enter report. The circle's report is still to come then,
                                   // and its Start must slip in before it.
                                   s.onReport = true;
                                   s.action = [&circle] {
                                       circle.getComponent<Reactor>()->setEnabled(true);
                                   };
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace phys

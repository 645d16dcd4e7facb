/*
 * Builds small scenes in code, runs the engine a counted number of frames, and checks the
 * positions, parents, scales and enabled states that moving mechanisms leave behind. Two fixtures
 * share MechanismFixture's engine and object builders: one makes platforms and their routes, the
 * other a background layer with a heroine to walk past it. The expected numbers rest on sixty
 * frames a second, so a speed of 600 is 10 units a frame. Levers act through the shared set
 * Score::Levers, which a test fills and clears to switch them. The last test stands apart: it
 * writes map and prefab files, loads them with its own engine and checks the error text.
 */
#include "MechanismFixture.h"

#include "BGMovement.h"
#include "Doors.h"
#include "FountainBehavior.h"
#include "FountainMovement.h"
#include "Rotation.h"
#include "ShrinkPlayer.h"
#include "Sleep.h"
#include "StickyPlatform.h"
#include "WaypointFollower.h"

#include "engine/camera/FollowCamera.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"

#include <cmath>

using DefaultNamespace::Score;

namespace {

// Platforms here get a solid box, an area on top that notices her, and a route made of separate
// marker objects.
class PlatformTest : public MechanismFixture {
protected:
    // Makes one object for each point and returns the references in the order given, which is the
    // order of the waypoint indices. The points are not made children of the platform, so they
    // stay where they are while it moves.
    std::vector<dw::ObjectRef> route(std::initializer_list<dw::Vec2> points) {
        std::vector<dw::ObjectRef> out;
        for (dw::Vec2 p : points) {
            out.push_back(add("point", p).ref());
        }
        return out;
    }

    /// A solid platform 400 wide with a trigger area on its top, moving along `points`.
    WaypointFollower& addPlatform(dw::Vec2 at, std::initializer_list<dw::Vec2> points,
                                  float speed) {
        dw::Object& p = add("platform", at);
        p.setLayer(dw::Physics::layerIndex("Ground"));
        p.addComponent<dw::BoxCollider2D>().setSize({400.0f, 40.0f});
        // The solid box is 40 high around the object's centre, so its top is at 20. This area is
        // also 40 high but raised by 40, so it spans 20 to 60, directly above the solid top. It is
        // 380 wide against 400, so it stops 10 short of each end.
        auto& top = p.addComponent<dw::BoxCollider2D>();
        top.setSize({380.0f, 40.0f});
        top.setOffset({0.0f, 40.0f});
        top.setTrigger(true);
        p.addComponent<StickyPlatform>();
        auto& w = p.addComponent<WaypointFollower>();
        // Filled in before a test runs its first frame: a follower with 0 waypoints is an error,
        // as the load test at the end checks.
        w.waypoints = route(points);
        w.speed = speed;
        return w;
    }
};

TEST_F(PlatformTest, APlatformLoopsItsRouteAtItsSpeed) {
    WaypointFollower& w = addPlatform({0.0f, 0.0f}, {{0.0f, 0.0f}, {300.0f, 0.0f}}, 600.0f);
    // Arrived at point 0 in the first frame, it heads for point 1: 10 units a frame.
    engine.run(1);
    EXPECT_NEAR(w.transform().position().x, 10.0f, 1e-3f);
    EXPECT_EQ(w.currentWaypointIndex(), 1);
    // At 10 units a frame it is at 300 after frame 30; frame 31 notices the arrival and turns it
    // round. The 29 frames that follow take it back to about 0, hence the bound of 5 below.
    engine.run(30);
    EXPECT_EQ(w.currentWaypointIndex(), 0) << "reached the end, it turns back";
    engine.run(29);
    EXPECT_LT(w.transform().position().x, 5.0f);
    EXPECT_EQ(w.transform().position().z, 0.0f);
}

// With one point the next waypoint is the same one, at distance zero. The exact comparison also
// catches a NaN from dividing by that distance, since NaN equals nothing.
TEST_F(PlatformTest, ARouteOfOnePointRestsOnIt) {
    WaypointFollower& w = addPlatform({0.0f, 0.0f}, {{0.0f, 0.0f}}, 600.0f);
    engine.run(60);
    EXPECT_EQ(w.transform().position(), dw::Vec3(0.0f, 0.0f, 0.0f));
}

// She stands on a platform that goes right, up, left and down: she keeps her place on it the
// whole way (no slide, no bounce), and she can jump off anywhere, leaving with her own scale.
TEST_F(PlatformTest, CarriesHerWithoutSlidingAndLetsHerJumpOffAnywhere) {
    WaypointFollower& w = addPlatform(
        {0.0f, 0.0f}, {{0.0f, 0.0f}, {600.0f, 0.0f}, {600.0f, 400.0f}, {0.0f, 400.0f}}, 300.0f);
    // The platform's top is at 20 and her half height is 87.5; the extra 1 lets her drop onto it
    // instead of starting inside it.
    dw::Object& yuri = addPlayer({50.0f, 20.0f + 87.5f + 1.0f});
    engine.run(20);
    ASSERT_EQ(yuri.parent(), &w.object());
    // Taken only after 20 frames, when she has landed and become the platform's child. From here
    // on her local position should not change, however the platform moves.
    const dw::Vec2 onIt = yuri.transform().localPosition().xy();
    float worst = 0.0f;
    // At 300 a second the platform covers 5 units a frame, so these 360 frames and the 20 before
    // them make about 1900 of the route's 2000 units: right, up, left and most of the way down.
    // Keeping the largest drift catches a bounce that has settled again by the end.
    for (int i = 0; i < 60 * 6; ++i) {
        engine.run(1);
        worst = std::max(worst, (yuri.transform().localPosition().xy() - onIt).magnitude());
    }
    EXPECT_EQ(yuri.parent(), &w.object());
    EXPECT_LT(worst, 1.0f);

    w.object().transform().setLocalScale({1.0f, 1.0f});
    yuri.getComponent<dw::Rigidbody2D>()->setVelocity({0.0f, 900.0f});
    engine.run(30);
    EXPECT_EQ(yuri.parent(), nullptr);
    // Standing, her centre is 107.5 above the platform's, so 150 can only be met if she has really
    // risen from it.
    EXPECT_GT(yuri.transform().position().y, w.transform().position().y + 150.0f);
}

// Walking from one platform straight onto the one touching it: she enters the second's area
// before she leaves the first's, and leaving the first must not take her off the second.
TEST_F(PlatformTest, SteppingOntoATouchingPlatformLeavesHerOnTheSecond) {
    // Both are 400 wide with centres 400 apart, so their solid boxes meet at x = 200, while the
    // areas on top end at 190 and begin at 210. Routes of one point keep both platforms still.
    WaypointFollower& first = addPlatform({0.0f, 0.0f}, {{0.0f, 0.0f}}, 300.0f);
    WaypointFollower& second = addPlatform({400.0f, 0.0f}, {{400.0f, 0.0f}}, 300.0f);
    dw::Object& yuri = addPlayer({100.0f, 20.0f + 87.5f + 1.0f});
    engine.run(20);
    ASSERT_EQ(yuri.parent(), &first.object());
    auto* body = yuri.getComponent<dw::Rigidbody2D>();
    // The sideways speed is renewed each frame while the vertical one is kept, so she goes on
    // falling and landing as usual. From 100 to 450 at 5 units a frame takes about 70 frames; the
    // limit of 120 ends the loop if she gets stuck, and the check after it then fails.
    for (int i = 0; i < 120 && yuri.transform().position().x < 450.0f; ++i) {
        body->setVelocity({300.0f, body->velocity().y});
        engine.run(1);
    }
    body->setVelocity({0.0f, 0.0f});
    engine.run(5);
    ASSERT_GT(yuri.transform().position().x, 450.0f);
    EXPECT_EQ(yuri.parent(), &second.object());
}

TEST_F(PlatformTest, SleepRunsThePlatformAndItsSoundExactlyWhileItsLeverIsOn) {
    Lever& lever = addLever("lift lever", {-5000.0f, 0.0f});
    WaypointFollower& w = addPlatform({0.0f, 0.0f}, {{0.0f, 0.0f}, {0.0f, 600.0f}}, 300.0f);
    auto& hum = w.object().addComponent<dw::AudioSource>();
    // As the lift's prefab has it: off until its lever says otherwise.
    w.setEnabled(false);
    auto& sleep = w.object().addComponent<Sleep>();
    sleep.leverScript = &lever;
    sleep.scriptToDeactivate = &w;
    sleep.audioSource = &hum;
    engine.run(10);
    EXPECT_FALSE(w.enabled());
    EXPECT_FALSE(hum.enabled());
    EXPECT_EQ(w.transform().position().y, 0.0f);
    // A lever counts as on while its name is in this set, so the text must match the name given to
    // addLever.
    Score::Levers.insert("lift lever");
    engine.run(30);
    EXPECT_TRUE(w.enabled());
    EXPECT_TRUE(hum.enabled());
    const float stopped = w.transform().position().y;
    // Thirty frames at 5 units make 150; the lower bound leaves room for the frames it takes to
    // switch on.
    EXPECT_GT(stopped, 100.0f);
    Score::Levers.clear();
    engine.run(30);
    // The platform may still take one step of 300 / 60 = 5 units in the frame its lever goes off,
    // so the tolerance is just above one step.
    EXPECT_NEAR(w.transform().position().y, stopped, 5.1f);
    EXPECT_FALSE(w.enabled());
    Score::Levers.insert("lift lever");
    engine.run(10);
    // It is still far below the waypoint at 600, so index 1 and a rising y show that it resumed
    // its route. Starting over would have sent it down towards point 0.
    EXPECT_EQ(w.currentWaypointIndex(), 1) << "on again, on towards the same waypoint";
    EXPECT_GT(w.transform().position().y, stopped);
}

TEST_F(PlatformTest, SpiralMovementTurnsAQuarterTurnASecondByDefault) {
    dw::Object& cog = add("cog", {0.0f, 0.0f});
    cog.addComponent<SpiralMovement>();
    engine.run(60);
    EXPECT_NEAR(cog.transform().localRotation(), 90.0f, 1e-3f);
    // Four more seconds add 360 degrees, so an angle that was not wrapped would read 450. The
    // tolerance is wider than before because rounding adds up over 300 steps.
    engine.run(60 * 4);
    EXPECT_NEAR(cog.transform().localRotation(), 90.0f, 1e-2f) << "kept within one turn";
}

// A fountain rests 2 s before any waypoint but the first and 3 s before it goes back to 0; in
// the frame its rest runs out it does not move yet; then it shoots at 7000 up, 5000 back.
TEST_F(PlatformTest, AFountainRestsAtEachWaypointThenShoots) {
    dw::Object& jet = add("jet", {0.0f, 0.0f});
    auto& f = jet.addComponent<FountainMovement>();
    f.waypoints = route({{0.0f, 0.0f}, {0.0f, 100.0f}, {0.0f, 700.0f}});
    // Frames in which the jet left a waypoint, and the largest step it made.
    std::vector<std::uint64_t> departures;
    float largestStep = 0.0f;
    float last = 0.0f;
    bool resting = true;
    for (int frame = 1; frame <= 60 * 12; ++frame) {
        engine.run(1);
        const float y = jet.transform().position().y;
        largestStep = std::max(largestStep, std::abs(y - last));
        // Only the change from resting to moving counts as a departure, so a climb of several
        // frames is recorded once, at its first step.
        if (resting && y != last) {
            departures.push_back(frame);
        }
        // Must come before last is overwritten, or the jet would seem to rest in every frame.
        resting = y == last;
        last = y;
    }
    // Arrived at 0 in frame 1, it leaves the frame after its 2 s are up (122); 7000 a second
    // is 117 a frame, so it lands on 1 at once and counts its arrival the next frame; 2 s on
    // to 2, then 3 s before it falls back to 0.
    ASSERT_GE(departures.size(), 4u);
    EXPECT_EQ(departures[0], 122u);
    EXPECT_EQ(departures[1] - departures[0], 122u);
    // The climb of 600 from point 1 takes 6 frames at 117 each. The arrival is counted in the
    // frame after, and the 3 s rest then adds 181 frames up to the first step down, 187 in all.
    EXPECT_GT(departures[2] - departures[1], 180u);
    EXPECT_LT(departures[2] - departures[1], 190u) << "3 s rest, the way up takes 6 frames";
    // The first hop is only 100 long, shorter than a full step, and the way back makes about 83 a
    // frame, so the full upward step shows only on the climb from 100 to 700.
    EXPECT_NEAR(largestStep, 7000.0f / 60.0f, 0.01f);
}

TEST_F(PlatformTest, TheFountainsColliderEventSwitchesBothBoxes) {
    dw::Object& jet = add("jet", {0.0f, 0.0f});
    auto& a = jet.addComponent<dw::BoxCollider2D>();
    auto& b = jet.addComponent<dw::BoxCollider2D>();
    auto& f = jet.addComponent<FountainBehavior>();
    f.boxColl = &a;
    f.boxColl2 = &b;
    // Only 1 switches the boxes on; 0, 2 and -1 switch them off. The second 1 shows that they come
    // back after having been off. No frame runs in between, so the event must act at once.
    for (int up : {0, 1, 2, 1, -1}) {
        jet.invoke("FountainCollider", up);
        EXPECT_EQ(a.enabled(), up == 1) << up;
        EXPECT_EQ(b.enabled(), up == 1) << up;
    }
}

TEST_F(PlatformTest, ADoorMovesItsPlayerAndTheCameraCutsAfterHer) {
    dw::Object& yuri = addPlayer({0.0f, 0.0f}, true);
    yuri.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    dw::Object& cam = add("camera", {0.0f, 0.0f});
    auto& follow = cam.addComponent<dw::FollowCamera>();
    follow.setFollow(&yuri);
    // The door throws her more than 7000 units, far beyond this distance, so the camera has to
    // jump after her. The last check allows it one further frame to be within 300 of her.
    follow.cutDistance = 400.0f;
    engine.run(2);
    dw::Object& door = addTrigger("door", {600.0f, 0.0f}, {100.0f, 200.0f});
    auto& d = door.addComponent<Doors>();
    d.player = yuri.ref();
    d.x = 8000.0f;
    d.y = 2400.0f;
    // Starts far from the door and is then moved onto it, so it enters the area just as she does
    // later. With a body of its own it shows that entering is not enough: the door must leave her
    // at x = 0.
    dw::Object& visitor = addTrigger("visitor", {5000.0f, 0.0f}, {50.0f, 50.0f});
    visitor.addComponent<dw::Rigidbody2D>().setBodyType(dw::BodyType::Kinematic);
    visitor.transform().setPosition({600.0f, 0.0f});
    engine.run(2);
    EXPECT_EQ(yuri.transform().position().x, 0.0f) << "only the heroine opens a door";
    yuri.transform().setPosition({600.0f, 0.0f});
    engine.run(2);
    EXPECT_EQ(yuri.transform().position(), dw::Vec3(8000.0f, 2400.0f, 0.0f));
    EXPECT_EQ(d.destination(), dw::Vec2(8000.0f, 2400.0f));
    engine.run(1);
    EXPECT_LT((cam.transform().position().xy() - dw::Vec2(8000.0f, 2400.0f)).magnitude(), 300.0f);
}

// Each entry applies its scale to her world scale, and her own scale brings "Default" back;
// on a scaled platform her world scale is still right after she has left it.
TEST_F(PlatformTest, ShrinkAreasSetHerScaleAndLayerAndUndoThem) {
    dw::Object& yuri = addPlayer({0.0f, 0.0f}, true);
    auto* sprite = yuri.getComponent<dw::SpriteRenderer>();
    dw::Object& in = addTrigger("pipe in", {1000.0f, 0.0f}, {100.0f, 200.0f});
    in.addComponent<ShrinkPlayer>().changedScale = {0.5f, 0.5f};
    dw::Object& out = addTrigger("pipe out", {2000.0f, 0.0f}, {100.0f, 200.0f});
    out.addComponent<ShrinkPlayer>().changedScale = ShrinkPlayer::kNormalScale;
    // Only a thousandth off the normal scale, and the table still expects "Rohre": a nearly normal
    // scale must not count as normal.
    dw::Object& almost = addTrigger("almost", {3000.0f, 0.0f}, {100.0f, 200.0f});
    almost.addComponent<ShrinkPlayer>().changedScale = {1.0f, 1.001f};
    // Doubles the scale of whatever hangs on it. For a world scale of 0.5 her local scale must
    // become 0.25 here; setting 0.5 locally would give 1.
    dw::Object& raft = add("raft", {0.0f, -500.0f});
    raft.transform().setLocalScale({2.0f, 2.0f});
    engine.run(1);

    // One heroine goes through all the rows, so each row starts with the scale and layer the row
    // before left. Both "Default" rows follow one that put her on "Rohre", so they show a real
    // change back; keep that when adding rows.
    const struct {
        dw::Vec2 at;
        bool onRaft;
        dw::Vec2 scale;
        const char* layer;
    } steps[] = {
        {{1000.0f, 0.0f}, false, {0.5f, 0.5f}, "Rohre"},
        {{2000.0f, 0.0f}, false, {1.0f, 1.0f}, "Default"},
        {{1000.0f, 0.0f}, true, {0.5f, 0.5f}, "Rohre"},
        {{3000.0f, 0.0f}, false, {1.0f, 1.001f}, "Rohre"},
        {{2000.0f, 0.0f}, true, {1.0f, 1.0f}, "Default"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.layer);
        // Takes her out of the last area and lets two frames pass, so that the next move is a new
        // entry.
        yuri.transform().setPosition({0.0f, 0.0f});
        engine.run(2);
        if (s.onRaft) {
            yuri.transform().setParent(&raft.transform());
        }
        // Set after the parenting, so she reaches the area's place whatever the raft's position
        // and scale are.
        yuri.transform().setPosition(s.at);
        engine.run(2);
        // Her scale is read only once she is off the raft, which also checks that leaving it keeps
        // her world scale. It leaves her without a parent for the next row too.
        yuri.transform().detach();
        EXPECT_NEAR(yuri.transform().lossyScale().x, s.scale.x, 1e-5f);
        EXPECT_NEAR(yuri.transform().lossyScale().y, s.scale.y, 1e-5f);
        EXPECT_EQ(sprite->sortingLayer, s.layer);
    }
}

// A layer that slides between x = -300 and 300 at 2 units a frame, with the heroine starting at
// its middle.
class BackgroundTest : public MechanismFixture {
protected:
    BackgroundTest() {
        yuri = &addPlayer({0.0f, 0.0f}, true);
        layerObject = &addTrigger("far hills", {0.0f, 0.0f}, {2000.0f, 1000.0f});
        layerObject->addComponent<dw::Rigidbody2D>().setBodyType(dw::BodyType::Kinematic);
        for (int i = 0; i < 3; ++i) {
            add("piece", {0.0f, 0.0f}, layerObject);
        }
        // The two markers span x from -3000 to 3000, while the layer's own area reaches only 1000
        // to each side. Being children of the layer, they shift along with it.
        add("top left", {-3000.0f, 1000.0f}, layerObject);
        add("bottom right", {3000.0f, -1000.0f}, layerObject);
        layer = &layerObject->addComponent<BGMovement>();
        layer->waypoints = {add("left end", {-300.0f, 0.0f}).ref(),
                            add("right end", {300.0f, 0.0f}).ref()};
        layer->speed = 120.0f;
    }
    /// She walks `perFrame` units a frame for `frames` frames.
    void walk(float perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            // She is moved by hand before each frame, so the layer sees her one step further on
            // every time it updates.
            dw::Vec3 p = yuri->transform().position();
            yuri->transform().setPosition({p.x + perFrame, p.y, 0.0f});
            engine.run(1);
        }
    }
    float layerX() const { return layerObject->transform().position().x; }

    dw::Object* yuri = nullptr;
    dw::Object* layerObject = nullptr;
    BGMovement* layer = nullptr;
};

TEST_F(BackgroundTest, SlidesWithHerWalkingDirectionOnlyWhileSheIsNearAndRestsAtItsEnd) {
    engine.run(5);
    EXPECT_TRUE(layer->isProximate());
    EXPECT_EQ(layerX(), 0.0f) << "standing still moves nothing";
    walk(8.0f, 60);
    const float movedRight = layerX();
    EXPECT_GT(movedRight, 60.0f);
    EXPECT_LT(movedRight, 121.0f) << "at most its speed";
    // She ends at x = 2880, beyond the layer's own area but short of the right marker, which has
    // moved to about 3300. That is why she still counts as near when she turns round.
    walk(8.0f, 300);
    EXPECT_NEAR(layerX(), 300.0f, 5.0f) << "rests at its right end";
    EXPECT_TRUE(layer->isStatic());
    walk(-8.0f, 60);
    // Sixty frames at 2 units allow up to 120 back; 50 is enough to show that the layer left its
    // end.
    EXPECT_LT(layerX(), 300.0f - 50.0f) << "walking left releases it";

    // Out of the area, but inside the markers: still near until she leaves them too.
    yuri->transform().setPosition({2500.0f, 0.0f});
    engine.run(2);
    EXPECT_TRUE(layer->isProximate());
    yuri->transform().setPosition({4000.0f, 0.0f});
    engine.run(2);
    EXPECT_FALSE(layer->isProximate());
    const float before = layerX();
    walk(-8.0f, 30);
    EXPECT_EQ(layerX(), before) << "far away, her walking moves nothing";
}

TEST_F(BackgroundTest, ALayerOnAMovingParentIsDetachedOnceSheHasNone) {
    dw::Object& rig = add("rig", {100.0f, 0.0f});
    // Under a rig at x = 100 the layer's local x is -100 if its place in the world is kept. The
    // check for 0 afterwards shows that neither attaching nor detaching has shifted it. She has no
    // parent from the start, so one frame is enough.
    layerObject->transform().setParent(&rig.transform());
    engine.run(1);
    EXPECT_EQ(layerObject->parent(), nullptr);
    EXPECT_EQ(layerObject->transform().position().x, 0.0f);
}

// Scene data a mechanism cannot run with is an error that names the map and the object.
TEST(MechanismData, MissingWaypointsAndLeversAreLoadErrorsNamingTheMapAndObject) {
    // Each case holds a prefab, the properties its object gets in the map, and a part of the error
    // expected. The last two give the follower a valid waypoint, ".", the lift itself, so that
    // loading gets as far as Sleep's lever: one names an object that does not exist, the other
    // sets no lever at all, and the messages differ.
    const struct {
        const char* prefab;
        const char* properties;
        const char* expected;
    } cases[] = {
        {R"({"name": "Lift", "components": [{"type": "WaypointFollower"}]})", "[]",
         "Levels/bad.tmj (Tiled id 1): object 'Level/objects/lift', component 'WaypointFollower': "
         "field "
         "'waypoints': 0 waypoints"},
        {R"({"name": "Lift", "components": [{"type": "FountainMovement"}]})", "[]",
         "object 'Level/objects/lift', component 'FountainMovement': field 'waypoints'"},
        {R"({"name": "Lift", "components": [{"type": "WaypointFollower"}, {"type": "Sleep"}]})",
         R"([{"name": "WaypointFollower.waypoints", "type": "string", "value": "[\".\"]"},
             {"name": "Sleep.scriptToDeactivate", "type": "string", "value": "."},
             {"name": "Sleep.leverScript", "type": "string", "value": "../no lever"}])",
         "Levels/bad.tmj (Tiled id 1): object 'Level/objects/lift', component 'Sleep', field "
         "'leverScript': "
         "no object '../no lever'"},
        {R"({"name": "Lift", "components": [{"type": "WaypointFollower"}, {"type": "Sleep"}]})",
         R"([{"name": "WaypointFollower.waypoints", "type": "string", "value": "[\".\"]"}])",
         "object 'Level/objects/lift', component 'Sleep': field 'leverScript': no lever set"},
    };
    // The process id keeps test processes running at the same time out of each other's files.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("dewfall-mech-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Levels");
    std::filesystem::create_directories(root / "Prefabs");
    for (const auto& c : cases) {
        // Both streams are temporaries that close at the end of their statements, so the files are
        // complete before the loader reads them. Each case overwrites those of the one before.
        std::ofstream(root / "Prefabs/Lift.prefab.json") << c.prefab;
        std::ofstream(root / "Levels/bad.tmj") << R"({
            "type": "map", "orientation": "orthogonal", "infinite": false, "width": 2, "height": 2,
            "tilewidth": 16, "tileheight": 16, "tilesets": [],
            "layers": [{"type": "objectgroup", "name": "objects", "objects": [
                {"id": 1, "name": "lift", "type": "Lift", "x": 0, "y": 0, "properties": )"
                                               << c.properties << "}]}]}";
        // A new engine and loader for each case, so nothing loaded for one carries over to the
        // next. Types are registered before loading because the prefabs name their components as
        // text.
        dw::Engine engine;
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        dw::SceneLoader loader(engine, root);
        dw::installTiledMaps(loader);
        dw::Scene& scene = engine.scenes().createEmpty("Level 4");
        try {
            loader.buildFromText(scene,
                                 R"({"objects": [{"name": "Level", "map": "Levels/bad.tmj"}]})",
                                 "Scenes/Level 4.scene.json");
            // Reached only if loading succeeds. It records a failure without leaving the loop, so
            // the other cases are still tried.
            ADD_FAILURE() << "no error for " << c.prefab;
        } catch (const dw::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(root);
}

} // namespace

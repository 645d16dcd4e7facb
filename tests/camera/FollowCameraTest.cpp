/*
 * Steps an engine with a follow camera and a target, and checks where the camera ends up. Framing,
 * damping, dead zone, edge margin and cuts are set directly on the component, and the camera
 * reacts in the next engine step. The first step places the camera at once, so tests of gliding
 * take one step before they move the target. The last two tests load the same settings from scene
 * text and check which values are refused there.
 */
#include "engine/camera/FollowCamera.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

/// A target at the origin and a camera far from it.
class FollowFixture : public ::testing::Test {
protected:
    // The references are initialised in the order in which the members are declared, and each
    // needs an earlier one: the scene comes from the engine, the objects from the scene, the
    // camera from its rig. Reordering the members would break this.
    FollowFixture()
        : scene(engine.scenes().createEmpty("Camera test")), target(scene.createObject("target")),
          rig(scene.createObject("camera")), camera(rig.addComponent<dw::FollowCamera>()) {
        // Far enough away that gliding could not bring the camera to the target in one frame.
        rig.transform().setPosition({1000.0f, 1000.0f, -10.0f});
        camera.setFollow(&target);
    }

    /// Where the target shows on the screen: fractions from the left and from the top edge.
    dw::Vec2 targetOnScreen() const {
        // World y grows upwards and screen y downwards, hence the minus below. orthographicSize is
        // half the view's height: at 500 the view is 1000 high, and a target 400 below the camera
        // shows at 0.5 + 0.4 = 0.9.
        const dw::Vec2 d = target.transform().position().xy() - rig.transform().position().xy();
        const float h = 2.0f * camera.orthographicSize;
        return {0.5f + d.x / (h * camera.aspect), 0.5f - d.y / h};
    }

    dw::Engine engine;
    dw::Scene& scene;
    dw::Object& target;
    dw::Object& rig;
    dw::FollowCamera& camera;
};

struct Framing {
    float screenX, screenY, orthographicSize;
};

// Joins the fixture with a parameter, so that each framing runs as a test of its own on a new
// engine.
class ScreenPoint : public FollowFixture, public ::testing::WithParamInterface<Framing> {};

TEST_P(ScreenPoint, FirstFramePlacesTheTargetThere) {
    camera.screenX = GetParam().screenX;
    camera.screenY = GetParam().screenY;
    camera.orthographicSize = GetParam().orthographicSize;
    target.transform().setPosition({120.0f, -40.0f, 0.0f});
    engine.step();
    EXPECT_NEAR(targetOnScreen().x, GetParam().screenX, 1e-5f);
    EXPECT_NEAR(targetOnScreen().y, GetParam().screenY, 1e-5f);
    // Following moves the camera in x and y only; its depth stays as it was set.
    EXPECT_EQ(rig.transform().position().z, -10.0f);
}

// The centre, a point near the bottom edge and one towards the upper right, each with a different
// view size.
INSTANTIATE_TEST_SUITE_P(Framings, ScreenPoint,
                         ::testing::Values(Framing{0.5f, 0.5f, 500.0f}, Framing{0.4f, 0.9f, 700.0f},
                                           Framing{0.8f, 0.2f, 250.0f}));

// A screen point low on the screen with a tall dead zone and slow damping would let a falling
// target drop off the bottom edge; the margin holds it inside, and only where it would leave.
TEST_F(FollowFixture, TheEdgeMarginKeepsAFallingTargetOnTheScreen) {
    camera.screenY = 0.9f;
    camera.deadZoneHeight = 0.2f;
    camera.yDamping = 0.6f;
    // A tenth of the screen is kept free at the edges, so the target may get no lower than 1 - 0.1
    // = 0.9.
    camera.edgeMargin = 0.1f;
    engine.step();
    EXPECT_NEAR(targetOnScreen().y, 0.9f, 1e-4f) << "a point on the margin's edge is kept";
    float lowest = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        // The target falls 40 units a frame, 2400 a second, faster than the damping alone can
        // follow.
        target.transform().setPosition({0.0f, -40.0f * static_cast<float>(frame), 0.0f});
        engine.step();
        // Screen y grows downwards, so the largest value is the lowest point reached.
        lowest = std::max(lowest, targetOnScreen().y);
    }
    EXPECT_NEAR(lowest, 0.9f, 1e-3f);
    // The same fall goes on without the margin, which shows that the margin held the target and
    // not the damping.
    camera.edgeMargin = 0.0f;
    for (int frame = 61; frame <= 70; ++frame) {
        target.transform().setPosition({0.0f, -40.0f * static_cast<float>(frame), 0.0f});
        engine.step();
    }
    EXPECT_GT(targetOnScreen().y, 0.95f) << "without a margin the lag shows";
}

TEST_F(FollowFixture, DampingClosesTheGapInItsTime) {
    // A damping value is the time in seconds after which 1% of the gap is left. For x that is 0.5
    // s, or 30 frames; for y it is 60 frames.
    camera.xDamping = 0.5f;
    camera.yDamping = 1.0f;
    // Frames the target at the origin first; without this step the move below would be met by the
    // immediate first placement.
    engine.step();
    target.transform().setPosition({300.0f, -200.0f, 0.0f});
    dw::Vec2 gap{};
    float lastX = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        engine.step();
        gap = target.transform().position().xy() - rig.transform().position().xy();
        // The gap is target minus camera, so a value at or below zero means the camera has caught
        // up completely or gone past.
        EXPECT_GT(gap.x, 0.0f) << "overshot at frame " << frame;
        // The first frame has no earlier gap to compare with.
        if (frame > 1) {
            EXPECT_LT(gap.x, lastX) << "stalled at frame " << frame;
        }
        lastX = gap.x;
        if (frame == 30) {
            EXPECT_NEAR(gap.x, 3.0f, 0.05f);   // 1% of 300 after 0.5 s
            EXPECT_LT(gap.y, -0.05f * 200.0f); // the slower axis is still on its way
        }
    }
    EXPECT_NEAR(gap.y, -2.0f, 0.05f); // 1% of 200 after 1 s
}

TEST_F(FollowFixture, NoDampingFollowsAtOnce) {
    camera.xDamping = 0.0f;
    camera.yDamping = 0.0f;
    engine.step();
    // With zero damping one step has to close the gap completely, so the positions are compared
    // exactly.
    target.transform().setPosition({-75.0f, 33.0f, 0.0f});
    engine.step();
    EXPECT_EQ(rig.transform().position().xy(), target.transform().position().xy());
}

TEST_F(FollowFixture, SwitchedTargetIsReachedByGliding) {
    // The duck hangs on the target as a child, 150 units below it.
    dw::Object& duck = scene.createObject("duck", &target);
    duck.transform().setLocalPosition({0.0f, -150.0f, 0.0f});
    camera.yDamping = 0.25f;
    engine.step();
    camera.setFollow(&duck);
    EXPECT_EQ(camera.follow(), &duck);
    engine.step();
    // One step must land strictly between the two targets: the camera has started to move but has
    // not jumped.
    const float firstStep = rig.transform().position().y;
    EXPECT_LT(firstStep, 0.0f);
    EXPECT_GT(firstStep, -150.0f);
    // 0.25 s of damping are 15 frames, so 30 frames leave 1% of 1% of the 150 units, about 0.015,
    // well inside the tolerance.
    engine.run(30);
    EXPECT_NEAR(rig.transform().position().y, -150.0f, 0.05f);
    camera.setFollow(&target);
    engine.run(30);
    EXPECT_NEAR(rig.transform().position().y, 0.0f, 0.05f);
}

TEST_F(FollowFixture, ATargetThatJumpsFartherThanTheCutDistanceIsFramedAtOnce) {
    camera.cutDistance = 400.0f;
    engine.step();
    // A walk glides; a door's jump cuts; a switch of target glides however far it is.
    target.transform().setPosition({300.0f, 0.0f, 0.0f});
    engine.step();
    EXPECT_LT(rig.transform().position().x, 299.0f);
    // The target moves 4700 units in x within one frame, far beyond the cut distance of 400, while
    // the walk before it was only 300.
    target.transform().setPosition({5000.0f, 2000.0f, 0.0f});
    engine.step();
    EXPECT_EQ(rig.transform().position().xy(), target.transform().position().xy());
    dw::Object& far = scene.createObject("far");
    far.transform().setPosition({-5000.0f, 0.0f, 0.0f});
    // The new target is about 10000 units away, yet the camera is still right of the origin after
    // one step. The cut distance applies to a jump of the followed target, not to the way to
    // another one.
    camera.setFollow(&far);
    engine.step();
    EXPECT_GT(rig.transform().position().x, 0.0f);
}

TEST_F(FollowFixture, RemovedTargetLeavesTheCameraWhereItIs) {
    engine.step();
    engine.scenes().destroy(target);
    engine.step();
    // The camera must let go of the destroyed object; a further step then runs without a target
    // and moves nothing.
    EXPECT_EQ(camera.follow(), nullptr);
    engine.step();
    EXPECT_EQ(rig.transform().position(), dw::Vec3(0.0f, 0.0f, -10.0f));
}

TEST_F(FollowFixture, DeadZoneLetsTheTargetMoveInsideIt) {
    // Without damping the camera's position shows the effect of the dead zone alone.
    camera.xDamping = 0.0f;
    camera.deadZoneWidth = 0.2f; // half of it is 0.2 * 500 * 16/9 = 177.8 world units
    engine.step();
    // 150 is less than the 177.8 units of half the zone, so the camera does not move.
    target.transform().setPosition({150.0f, 0.0f, 0.0f});
    engine.step();
    EXPECT_EQ(rig.transform().position().x, 0.0f);
    target.transform().setPosition({300.0f, 0.0f, 0.0f});
    engine.step();
    // At 300 the target is past the zone, and the camera moves just far enough to have it on the
    // zone's edge: 300 - 177.8 = 122.2.
    EXPECT_NEAR(rig.transform().position().x, 300.0f - 0.2f * 500.0f * 16.0f / 9.0f, 1e-3f);
}

TEST_F(FollowFixture, HandsItsSizeToTheCamera) {
    // The camera that renders is a separate component on the same object and receives its size
    // during the step.
    dw::Camera& view = rig.addComponent<dw::Camera>();
    camera.orthographicSize = 700.0f;
    engine.step();
    EXPECT_EQ(view.orthographicSize, 700.0f);
}

TEST_F(FollowFixture, BadSizeIsNamed) {
    camera.orthographicSize = 0.0f;
    try {
        // The value is checked when the camera is used, so the error comes out of the step itself
        // and names the object.
        engine.step();
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "FollowCamera on 'camera': orthographicSize must be above 0, got "
                               "0.000000");
    }
}

TEST(FollowCameraData, FieldsAndTargetComeFromTheScene) {
    dw::Engine engine;
    dw::registerCameraTypes(engine.types());
    dw::SceneLoader loader(engine, ".");
    engine.scenes().setSceneList({{"Level", "level.scene.json"}});
    // The builder supplies the text itself, so the listed file is never opened and only its path
    // is passed on.
    engine.scenes().setBuilder([&](dw::Scene& s, const dw::SceneInfo& info) {
        loader.buildFromText(s, R"({"objects": [
            {"name": "Yuri", "position": [10, 20]},
            {"name": "follow camera", "components": [{"type": "FollowCamera", "follow": "Yuri",
              "orthographicSize": 700, "screenX": 0.4, "screenY": 0.9, "xDamping": 0.2,
              "yDamping": 0.3, "deadZoneWidth": 0.1, "deadZoneHeight": 0.05}]}]})",
                             info.path);
    });
    dw::Scene& s = engine.scenes().loadNow("Level");
    const auto* cam = s.find("follow camera")->getComponent<dw::FollowCamera>();
    ASSERT_NE(cam, nullptr);
    // The scene data gives the target by name, and loading turns that name into the object.
    EXPECT_EQ(cam->follow(), s.find("Yuri"));
    EXPECT_EQ(cam->orthographicSize, 700.0f);
    EXPECT_EQ(cam->screenX, 0.4f);
    EXPECT_EQ(cam->screenY, 0.9f);
    EXPECT_EQ(cam->xDamping, 0.2f);
    EXPECT_EQ(cam->yDamping, 0.3f);
    EXPECT_EQ(cam->deadZoneWidth, 0.1f);
    EXPECT_EQ(cam->deadZoneHeight, 0.05f);
}

// A value the camera would refuse in mid-game is refused when its scene loads.
TEST(FollowCameraData, ValuesItRefusesAreFoundAtLoad) {
    const struct {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("deadZoneWidth": 1.1)", "deadZoneWidth must be 0 to 1"},
        {R"("orthographicSize": -5)", "orthographicSize must be above 0"},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so that a scene left half built by a refused value cannot
        // affect the next one.
        dw::Engine engine;
        dw::registerCameraTypes(engine.types());
        dw::SceneLoader loader(engine, ".");
        dw::Scene& scene = engine.scenes().createEmpty("Level");
        try {
            loader.buildFromText(scene,
                                 std::string(R"({"objects": [{"name": "Cam", "components": [)"
                                             R"({"type": "FollowCamera", )") +
                                     c.fields + "}]}]}",
                                 "level.scene.json");
            ADD_FAILURE() << "no error for " << c.fields;
        } catch (const dw::DataError& e) {
            // The message has to say both where the value stands and what is wrong with it; the
            // two parts are checked separately. Unlike in a step, the error arrives as a
            // DataError.
            const std::string message = e.what();
            EXPECT_NE(message.find("level.scene.json: object 'Cam', component 'FollowCamera'"),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

} // namespace

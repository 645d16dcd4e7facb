/*
 * Fires camera impulses in a running engine and checks the screen shake against the camera's own
 * position, frame by frame. run() builds a new engine and scene for a list of shots, steps it and
 * returns a Track whose two vectors are indexed by frame, so tests can compare separate runs
 * sample by sample. The shake and the rig are read through free functions, not through the engine
 * object. A run must therefore last longer than the decay of its shots, because run() expects no
 * impulse to be left at the end.
 */
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/FollowCamera.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Shot {
    int frame;
    float strength, decay, frequency;
};

struct Track {
    std::vector<dw::Vec2> shake;
    std::vector<dw::Vec3> camera;
};

/// Fires the shots from their own sources, through the reflected operation, while a follow
/// camera chases a moving target; records the shake and the camera after every frame.
Track run(const std::vector<Shot>& shots, int frames, bool screenShake = true) {
    dw::Engine engine;
    dw::Settings settings;
    settings.screenShake = screenShake;
    engine.changeSettings(settings);
    dw::registerCameraTypes(engine.types());
    dw::Scene& scene = engine.scenes().createEmpty("Shake");
    dw::Object& target = scene.createObject("target");
    dw::Object& rig = scene.createObject("camera");
    rig.addComponent<dw::FollowCamera>().setFollow(&target);
    std::vector<dw::Object*> sources;
    for (const Shot& s : shots) {
        dw::Object& o = scene.createObject("source");
        // Added by type name, which relies on the registration above; the cast then gives access
        // to the fields.
        auto& src = static_cast<dw::ImpulseSource&>(o.addComponent("ImpulseSource"));
        src.strength = s.strength;
        src.decay = s.decay;
        src.frequency = s.frequency;
        sources.push_back(&o);
    }
    Track t;
    for (int f = 0; f < frames; ++f) {
        for (std::size_t i = 0; i < shots.size(); ++i) {
            if (shots[i].frame == f) {
                EXPECT_EQ(sources[i]->invoke("GenerateImpulse"), 1);
            }
        }
        // Impulses fire and the target moves before the step, so sample f already includes both.
        // The target covers 4 units a frame, 240 a second at 60 frames.
        target.transform().setPosition({static_cast<float>(f) * 4.0f, 0.0f, 0.0f});
        engine.step();
        t.shake.push_back(dw::cameraShakeOffset());
        t.camera.push_back(rig.transform().position());
    }
    EXPECT_EQ(dw::cameraRig().runningImpulses(), 0u);
    return t;
}

// The player's screen-shake setting off: impulses still run, the screen stays still.
TEST(Impulse, ShakeOffLeavesTheScreenStill) {
    const Track t = run({{0, 30.0f, 0.5f, 10.0f}}, 45, false);
    for (const dw::Vec2 offset : t.shake) {
        EXPECT_EQ(offset.x, 0.0f);
        EXPECT_EQ(offset.y, 0.0f);
    }
}

TEST(Impulse, FadesOutWithinItsDecay) {
    const Track t = run({{0, 30.0f, 0.5f, 10.0f}}, 45);
    float loudest = 0.0f;
    for (int f = 0; f < 45; ++f) {
        const float age = static_cast<float>(f) / 60.0f;
        const float size = t.shake[f].magnitude();
        // Frame 30 is age 0.5 exactly, and from there on the offset must be exactly zero, not just
        // small.
        if (age >= 0.5f) {
            EXPECT_EQ(t.shake[f], dw::Vec2()) << "frame " << f;
            continue;
        }
        const float fade = 1.0f - age / 0.5f;
        // The bound is per axis, hence the root of two for both axes at full strength. At frame 15
        // the fade is 0.5, so the size may reach 30 * 0.25 * 1.414, about 10.6.
        EXPECT_LE(size, 30.0f * fade * fade * std::sqrt(2.0f) + 1e-4f) << "frame " << f;
        loudest = std::max(loudest, size);
    }
    // Keeps a shake that never starts from passing the upper bounds above.
    EXPECT_GT(loudest, 15.0f);
}

TEST(Impulse, ShakesAddUpAndLeaveTheFollowAlone) {
    const Shot a{0, 30.0f, 0.5f, 10.0f};
    const Shot b{6, 12.0f, 0.4f, 17.0f};
    const Track both = run({a, b}, 40);
    const Track onlyA = run({a}, 40);
    const Track onlyB = run({b}, 40);
    const Track calm = run({}, 40);
    for (int f = 0; f < 40; ++f) {
        const dw::Vec2 sum = onlyA.shake[f] + onlyB.shake[f];
        EXPECT_NEAR(both.shake[f].x, sum.x, 1e-4f) << "frame " << f;
        EXPECT_NEAR(both.shake[f].y, sum.y, 1e-4f) << "frame " << f;
        // Compared exactly: the shake is kept apart from the camera's transform, so impulses must
        // not change the follow at all.
        EXPECT_EQ(both.camera[f], calm.camera[f]) << "frame " << f;
    }
    // Shot b fires at frame 6, so it must be shaking by frame 10; otherwise the sums could match
    // with b silent.
    EXPECT_NE(onlyB.shake[10], dw::Vec2());
}

TEST(Impulse, BadDecayIsNamed) {
    dw::Engine engine;
    dw::Object& o = engine.scenes().createEmpty("Shake").createObject("boss spider");
    auto& src = o.addComponent<dw::ImpulseSource>();
    src.decay = 0.0f;
    try {
        src.GenerateImpulse();
        // Reached only when nothing was thrown.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("ImpulseSource on 'boss spider': decay"),
                  std::string::npos);
    }
}

} // namespace

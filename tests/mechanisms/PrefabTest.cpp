/*
 * Builds mechanism prefabs from scene text and runs them in the engine, so that a prefab's own
 * data and its components are tested together. The fixture adds the animation system and a loader;
 * each test hands its objects to build, then steps the engine and reads back components found by
 * path.
 */
#include "MechanismFixture.h"

#include "FountainMovement.h"
#include "lever.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/data/SceneLoader.h"

namespace {

class MechanismPrefabs : public MechanismFixture {
protected:
    MechanismPrefabs() : loader(engine, dw::defaultAssetRoot()) {
        engine.addSystem(std::make_unique<dw::AnimationSystem>());
    }
    void build(const std::string& objects) {
        // Takes just the JSON array and wraps it as the scene's "objects", so callers pass the
        // brackets but no outer braces.
        loader.buildFromText(*scene, R"({"objects": )" + objects + "}", "test.scene.json");
    }
    dw::SceneLoader loader;
};

// The fountain's animation switches its colliders on just before the jet shoots up and off
// just before it falls: timed for a jet of 600 units, it keeps step with the movement.
TEST_F(MechanismPrefabs, TheFountainsAnimationKeepsStepWithItsJet) {
    build(R"([
        {"name": "low", "position": [0, 0]}, {"name": "high", "position": [0, 600]},
        {"prefab": "Fountain", "set": {"FountainMovement": {"waypoints": ["low", "high"]}}}])");
    dw::Object* jet = scene->findPath("fountain");
    ASSERT_NE(jet, nullptr);
    const auto* solid = jet->getComponent<dw::BoxCollider2D>();
    float last = 0.0f;
    int risingFrames = 0;
    // 316 * 4 makes 1264 frames. Each compares the height with that of the frame before, so a
    // frame where the jet rests, with y equal to last, checks neither state of the collider.
    for (int frame = 1; frame <= 316 * 4; ++frame) {
        engine.run(1);
        const float y = jet->transform().position().y;
        if (y > last) {
            ++risingFrames;
            EXPECT_TRUE(solid->enabled()) << "rising without its top, frame " << frame;
        } else if (y < last) {
            EXPECT_FALSE(solid->enabled()) << "falling with its top, frame " << frame;
        }
        last = y;
    }
    // Without this a jet that never moved would pass, since the loop would have compared nothing.
    EXPECT_GT(risingFrames, 20);
}

TEST_F(MechanismPrefabs, EveryMechanismPrefabBuildsWithWhatALevelGivesIt) {
    build(R"([
        {"name": "a"}, {"name": "b", "position": [0, 300]},
        {"prefab": "Lever", "name": "lift lever"},
        {"prefab": "LeverLift", "set": {"WaypointFollower": {"waypoints": ["a", "b"]},
                                         "Sleep": {"leverScript": "lift lever"}}},
        {"prefab": "Platform", "set": {"WaypointFollower": {"waypoints": ["a", "b"]}}},
        {"prefab": "Waterwheel", "set": {"Waterwheel": {"lever": "lift lever"}}},
        {"prefab": "Cog"}, {"prefab": "FountainBasin"}, {"prefab": "Pipe"}, {"prefab": "ShrinkArea"},
        {"prefab": "Door", "set": {"Doors": {"player": "a"}}},
        {"prefab": "BGLayer", "set": {"BGMovement": {"waypoints": ["a", "b"]}}},
        {"prefab": "LooseWeb"}])");
    engine.run(10);
    // Nothing has pulled the lever, so ten frames beside the lift and the wheel that name it must
    // leave it off.
    EXPECT_FALSE(scene->findPath("lift lever")->getComponent<Lever>()->active);
}

} // namespace

#include "Data/Score.h"
#include "GameTypes.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "MobileControls.h"
#include "MobileControlsNew.h"
#include "PlayerMovement.h"
#include "PlayerMovementNew.h"

#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/AssetFiles.h"
#include "engine/ui/UiSystem.h"
#include "player/PrefabWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class Prefabs : public PrefabWorld {
protected:
    Prefabs() { DefaultNamespace::Score::TouchesInUse.clear(); }

    void load(const std::string& text) {
        scene = &engine.scenes().createEmpty("Level 1", 3);
        loader.buildFromText(*scene, text, "level.scene.json");
        yuri = scene->find("Yuri");
        ASSERT_NE(yuri, nullptr);
        body = yuri->getComponent<dw::Rigidbody2D>();
        anim = yuri->getComponent<dw::Animator>();
    }
    int animState() const { return anim->getInteger(PlayerMovement::State); }
    float feet() const { return body->position().y - 87.5f; }
    /// Highest her feet get in `frames` frames.
    float apex(int frames) {
        float top = feet();
        for (int i = 0; i < frames; ++i) {
            run(1);
            top = std::max(top, feet());
        }
        return top;
    }

    dw::Scene* scene = nullptr;
    dw::Object* yuri = nullptr;
    dw::Rigidbody2D* body = nullptr;
    dw::Animator* anim = nullptr;
};

} // namespace

// Each prefab builds on its own, with nothing around it.
TEST_F(Prefabs, EachBuildsAlone) {
    for (const char* name : {"Yuri", "YuriTouch", "TouchControls", "PlayerCamera"}) {
        SCOPED_TRACE(name);
        dw::Scene& s = engine.scenes().createEmpty(name);
        loader.buildFromText(s, std::string(R"({"objects": [{"prefab": ")") + name + "\"}]}",
                             "alone.scene.json");
        EXPECT_EQ(s.roots().size(), 1u);
        run(2);
    }
}

// The heroine as the prefab tunes her: standing, running at her speed, a full jump of about
// four and a half tiles, the camera following and looking down while she ducks.
TEST_F(Prefabs, TheHeroineRunsJumpsAndDucks) {
    load(level("Yuri", "PlayerMovement", "MobileControls"));
    const auto* coll = yuri->getComponent<dw::BoxCollider2D>();
    EXPECT_EQ(coll->size(), dw::Vec2(90, 175));
    EXPECT_EQ(body->gravityScale(), 3.0f);
    EXPECT_EQ(yuri->getComponent<PlayerMovement>()->movespeed, 500.0f);

    play("20 down d\n80 up d\n100 down w\n220 up w\n300 down s\n");
    run(20);
    EXPECT_EQ(animState(), 1);
    EXPECT_NEAR(feet(), 0.0f, 1.0f);
    run(30);
    EXPECT_EQ(animState(), 9);
    EXPECT_GT(body->velocity().x, 400.0f);
    run(50);
    const float top = apex(120);
    EXPECT_GT(top, 330.0f);
    EXPECT_LT(top, 420.0f);
    auto* camera = scene->find("Main Camera");
    run(80);
    EXPECT_NEAR(camera->transform().position().x, body->position().x, 150.0f);
    run(10);
    EXPECT_EQ(animState(), -1);
    EXPECT_EQ(camera->getComponent<dw::FollowCamera>()->follow(), scene->find("duck"));
}

// On a phone: the joystick runs her through the canvas, the jump button's press (bound to the
// touch driver's Jump) and hold lift her, and its release lets the button go.
TEST_F(Prefabs, TheTouchControlsDriveTheHeroine) {
    load(level("Yuri", "PlayerMovement", "MobileControls"));
    auto* button = scene->find("jump button")->getComponent<JumpButton>();
    play("20 touch 0 began 200 200\n21 touch 0 moved 400 200\n"
         "60 touch 1 began 1700 220\n75 touch 1 ended 1700 220\n");
    run(50);
    EXPECT_FALSE(yuri->getComponent<PlayerMovement>()->usingKeyboard);
    EXPECT_FLOAT_EQ(scene->find("knob")->getComponent<JoystickBehaviour>()->joystickPositionDeltaX,
                    80.0f);
    EXPECT_GT(body->velocity().x, 400.0f);
    EXPECT_EQ(animState(), 9);
    run(11);
    EXPECT_TRUE(button->buttonPressed);
    const float top = apex(20);
    EXPECT_GT(top, 100.0f);
    EXPECT_FALSE(button->buttonPressed);
}

// The second pair as its variant prefab: keys first, then the joystick through its driver.
TEST_F(Prefabs, TheSecondPairVariant) {
    load(level("YuriTouch", "PlayerMovementNew", "MobileControlsNew"));
    auto* movement = yuri->getComponent<PlayerMovementNew>();
    play("10 down a\n30 up a\n60 touch 0 began 300 300\n61 touch 0 moved 100 300\n"
         "100 touch 0 ended 100 300\n");
    run(20);
    EXPECT_EQ(animState(), 10);
    EXPECT_LT(body->velocity().x, -400.0f);
    run(50);
    EXPECT_FALSE(movement->usingKeyboard);
    run(30);
    EXPECT_EQ(animState(), 10);
    // -640 set, less a frame of friction: more than the 500 the rightward speed is capped at.
    EXPECT_LT(body->velocity().x, -550.0f);
}

/*
 * Checks the two fade components: CameraFade, which works on the fade animator and the dialogue
 * text, and FadeOut, which shows a sprite and moves on to the next scene. Their methods are called
 * directly, so no animation has to play first.
 */
#include "CameraFade.h"
#include "DialogueFixture.h"
#include "fadeOut.h"

#include "engine/render/SpriteRenderer.h"

namespace {

class Fades : public DialogueTest {
protected:
    CameraFade& cameraFade(const std::string& sceneName) {
        enter(sceneName);
        buildDialogUi();
        CameraFade& f = fadeAnimator->object().addComponent<CameraFade>();
        step(); // Start: the fade finds its animator and "dialog area"
        return f;
    }
};

TEST_F(Fades, StopFadeEndsTheFadeOnlyInLevelSeven) {
    // Every round enters a new scene and rebuilds the UI, so `fadeAnimator` points at that round's
    // animator.
    for (const char* name : {"Level 7", "Level 6", "Darkness"}) {
        CameraFade& f = cameraFade(name);
        fadeAnimator->setBool(DialogManager::Fade1, true);
        f.StopFade();
        EXPECT_EQ(fadeAnimator->getBool(DialogManager::Fade1), std::string(name) != "Level 7")
            << name;
    }
}

TEST_F(Fades, SetTextAfterFadeHandsTheBoxBackInLevelSeven) {
    CameraFade& f = cameraFade("Level 7");
    // A marker that shows whether the label was written. No dialogue has been shown, so the new
    // text cannot come from a block.
    label->text = "before";
    f.SetTextAfterFade();
    EXPECT_EQ(label->text, "And then it was light.");
    CameraFade& elsewhere = cameraFade("Level 2");
    label->text = "before";
    elsewhere.SetTextAfterFade();
    EXPECT_EQ(label->text, "before");
}

TEST_F(Fades, FadeOutShowsItsSpriteOnAnyEntryAndMoveOnLoadsTheNextScene) {
    enter("Level 4");
    dw::SpriteRenderer& sprite =
        scene->createObject("fade sprite").addComponent<dw::SpriteRenderer>();
    sprite.setEnabled(false);
    FadeOut& exit = scene->createObject("level end").addComponent<FadeOut>();
    exit.spriteRenderer = &sprite;
    dw::Object& rock = scene->createObject("rock"); // no tag test
    exit.reportTriggerEnter(rock);
    EXPECT_TRUE(sprite.enabled());
    exit.reportTriggerEnter(rock);
    EXPECT_TRUE(sprite.enabled());
    EXPECT_EQ(engine.scenes().active().name(), "Level 4");
    exit.MoveOn();
    step();
    EXPECT_EQ(engine.scenes().active().name(), "Level 5");
    // "Level 4" has build index 6 in kScenes, so the next scene is 7.
    EXPECT_EQ(engine.scenes().active().buildIndex(), 7);
}

} // namespace

/*
 * Steps animators through known times and checks which sprite, colour and event calls come out. A
 * step is 1/60 s, so the step counts are chosen to land inside a given clip frame or just beside a
 * boundary. Layer tests play the Walker fixture from the library; event tests parse small clips
 * and read the calls back from the recorder.
 */
#include "AnimFixture.h"

#include "engine/platform/AssetFiles.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace {

class AnimatorLayers : public AnimFixture {
protected:
    AnimatorLayers() {
        dw::SpriteLibrary::setAssetRoot(DW_TEST_FIXTURES);
        dw::AnimationLibrary::setAssetRoot(DW_TEST_FIXTURES);
    }
    // Restoring in the destructor also covers a test that an ASSERT ends early.
    ~AnimatorLayers() override {
        dw::SpriteLibrary::setAssetRoot(dw::defaultAssetRoot().string());
        dw::AnimationLibrary::setAssetRoot(dw::defaultAssetRoot());
    }
    static std::string spriteName(const dw::SpriteRenderer& r) {
        return r.sprite ? r.sprite->name : "(none)";
    }
};

TEST_F(AnimatorLayers, ALayerOverridesTheSpriteOnlyWhileItsWeightIsOn) {
    dw::Object& o = scene->createObject("walker");
    auto& r = o.addComponent<dw::SpriteRenderer>();
    o.addComponent("Recorder");
    auto& a = o.addComponent<dw::Animator>();
    a.controller = &dw::AnimationLibrary::get("Walker");

    engine.step();
    EXPECT_EQ(spriteName(r), "test/a");
    a.setLayerWeight(1, 100);
    engine.step();
    EXPECT_EQ(spriteName(r), "test/hurt");
    a.setLayerWeight(1, 0);
    engine.run(6);
    // The base layer kept playing underneath: 8 frames of 1/60 s at 10 fps is its second frame.
    EXPECT_EQ(spriteName(r), "test/b");
}

TEST_F(AnimatorLayers, ABlinkLayerTintsAtFullWeightAndLeavesTheColourAloneWhenOff) {
    dw::Object& o = scene->createObject("walker");
    auto& r = o.addComponent<dw::SpriteRenderer>();
    o.addComponent("Recorder");
    r.color = {0.5f, 1.0f, 1.0f, 0.8f};
    auto& a = o.addComponent<dw::Animator>();
    a.controller = &dw::AnimationLibrary::get("Walker");

    // Seven steps reach 0.117 s with the blink off. Its clock runs all the same: the next step, at
    // 0.133 s, already finds it on frame 1.
    engine.run(7);
    EXPECT_EQ(r.color, (dw::Color{0.5f, 1.0f, 1.0f, 0.8f}));

    a.setLayerWeight(2, 100);
    engine.step(); // the blink's frame 1 (0.1 s to 0.2 s): alpha 0.25 of the sprite's own
    EXPECT_FLOAT_EQ(r.color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(r.color.r, 0.5f);
    engine.run(6); // back on frame 0: alpha 1
    // The tint multiplies the sprite's own alpha, not the last tinted one; otherwise the 0.2 from
    // before would remain here.
    EXPECT_FLOAT_EQ(r.color.a, 0.8f);

    // Twenty steps make 0.33 s, which is the dim frame again, so switching off has a changed
    // colour to undo.
    engine.run(6);
    a.setLayerWeight(2, 0);
    engine.step();
    EXPECT_EQ(r.color, (dw::Color{0.5f, 1.0f, 1.0f, 0.8f}));
}

TEST_F(AnimatorLayers, AnImageReceivesTheSpriteWhenThereIsNoRenderer) {
    dw::Object& o = scene->createObject("icon");
    auto& image = o.addComponent<dw::Image>();
    o.addComponent("Recorder");
    auto& a = o.addComponent<dw::Animator>();
    a.controller = &dw::AnimationLibrary::get("Walker");
    engine.run(7);
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->name, "test/b");
}

using AnimatorEvents = AnimFixture;

// The events are listed out of frame order but fire in it. Count is due at 0.2 and 0.6 s, and its
// third turn at 1.0 s lies beyond the run.
TEST_F(AnimatorEvents, EachEventFiresOncePerPassWithItsArgument) {
    make(R"({"clips": {"loop": {"frameRate": 10, "loop": true, "length": 4,
                                "events": [{"frame": 2, "call": "Count", "argument": 7},
                                           {"frame": 0, "call": "Hit"}]}},
             "layers": [{"defaultState": "s", "states": {"s": {"clip": "loop"}}}]})");
    engine.run(54); // 0.9 s: passes start at 0, 0.4 and 0.8 s
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"Hit", "Count 7", "Hit", "Count 7", "Hit"}));
}

TEST_F(AnimatorEvents, FramesSkippedInOneStepStillFireTheirEvents) {
    // 120 fps: every 1/60 s step passes two frames, and the event sits on an odd one.
    dw::Animator& a = make(R"({"clips": {"fast": {"frameRate": 120, "loop": true, "length": 8,
                                                  "events": [{"frame": 3, "call": "Hit"}]}},
                               "layers": [{"defaultState": "s", "states": {"s": {"clip": "fast"}}}]})");
    // Eight frames at 120 a second last 1/15 s, or four steps, and frame 3 falls between the
    // frames 2 and 4 where steps land.
    engine.run(40); // 10 passes of 4 steps
    EXPECT_EQ(recorder->calls.size(), 10u);
    recorder->calls.clear();
    a.advance(1.0f); // 15 passes in one go
    EXPECT_EQ(recorder->calls.size(), 15u);
}

TEST_F(AnimatorEvents, AClipThatDoesNotLoopCallsItsEndOnce) {
    make(R"({"clips": {"once": {"frameRate": 10, "length": 3,
                                "events": [{"frame": 3, "call": "Count", "argument": -1}]}},
             "layers": [{"defaultState": "s", "states": {"s": {"clip": "once"}}}]})");
    // The end event sits at frame 3, equal to the length, so it is due at 0.3 s, the 18th step.
    // Seventeen steps stop just short, and the sixty after it must not repeat the call.
    engine.run(17);
    EXPECT_TRUE(recorder->calls.empty());
    engine.run(60);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Count -1"}));
}

TEST_F(AnimatorEvents, LayersThatAreOffStaySilent) {
    dw::Animator& a = make(R"({"clips": {"c": {"frameRate": 10, "loop": true, "length": 2,
                                               "events": [{"frame": 0, "call": "Hit"}]}},
                               "layers": [{"defaultState": "e", "states": {"e": {}}},
                                          {"defaultState": "s", "states": {"s": {"clip": "c"}}}]})");
    engine.run(30);
    EXPECT_TRUE(recorder->calls.empty());
    a.setLayerWeight(1, 100);
    // Events that passed while the layer was off are not delivered late, so just the one from this
    // pass counts.
    engine.run(12); // 0.2 s of a 0.2 s loop: one pass
    EXPECT_EQ(recorder->calls.size(), 1u);
}

} // namespace

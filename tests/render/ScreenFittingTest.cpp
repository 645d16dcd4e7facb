/*
 * Checks how CameraResolution fits the camera to 16:9 on screens of other shapes, and where FixUI
 * puts its elements. The camera tests set the screen size, add the component and then step the
 * engine, because the fit happens in that first step with the size in force then. Both components
 * act a single time, so a later resize or a moved element is left alone. The FixUI test builds its
 * own engine and loads its scene from JSON text.
 */
#include "RenderFixture.h"

#include "CameraResolution.h"
#include "Fix UI/FixUI.h"
#include "GameTypes.h"

#include "engine/data/SceneLoader.h"
#include "engine/render/RenderTypes.h"

namespace {

// A screen size in pixels and the viewport expected for it, given as fractions of that screen.
struct Fit {
    int width, height;
    dw::Rect viewport;
};

class Viewport : public RenderFixture, public ::testing::WithParamInterface<Fit> {};

TEST_P(Viewport, FitsTheScreenTo16By9) {
    dw::setScreenSize(GetParam().width, GetParam().height);
    auto& fit = camera->object().addComponent<CameraResolution>();
    engine.step();
    const dw::Rect v = camera->viewport;
    const dw::Rect e = GetParam().viewport;
    // Fractions such as 16/21 have no exact float, so the four parts are compared within a
    // millionth.
    EXPECT_NEAR(v.x, e.x, 1e-6f);
    EXPECT_NEAR(v.y, e.y, 1e-6f);
    EXPECT_NEAR(v.w, e.w, 1e-6f);
    EXPECT_NEAR(v.h, e.h, 1e-6f);
    EXPECT_EQ(fit.ScreenSizeX, GetParam().width);
    EXPECT_EQ(fit.ScreenSizeY, GetParam().height);
}

// One side of the viewport shrinks and two equal bars share the rest. At 1024 x 768, 16:9 needs
// 1024 * 9 / 16 = 576 rows, so h is 576 / 768 = 0.75 and y is 0.25 / 2 = 0.125. At 1080 x 1920 it
// needs 607.5 rows, which gives h = 0.31640625.
INSTANTIATE_TEST_SUITE_P(
    Screens, Viewport,
    ::testing::Values(Fit{1920, 1080, {0.0f, 0.0f, 1.0f, 1.0f}},
                      Fit{1280, 720, {0.0f, 0.0f, 1.0f, 1.0f}},
                      Fit{1024, 768, {0.0f, 0.125f, 1.0f, 0.75f}},
                      Fit{2520, 1080, {(1.0f - 16.0f / 21.0f) / 2.0f, 0.0f, 16.0f / 21.0f, 1.0f}},
                      Fit{1080, 1920, {0.0f, (1.0f - 0.31640625f) / 2.0f, 1.0f, 0.31640625f}}));

TEST_F(RenderFixture, ViewportIsFittedOnceWhenTheCameraStarts) {
    dw::setScreenSize(1024, 768);
    camera->object().addComponent<CameraResolution>();
    engine.step();
    const dw::Rect fitted = camera->viewport;
    // The size changes after the fit, and three more frames must leave the viewport as it was.
    dw::setScreenSize(2520, 1080);
    engine.run(3);
    EXPECT_EQ(camera->viewport, fitted);
}

TEST_F(RenderFixture, BarsAreClearedBlackBeforeTheCameraDraws) {
    dw::setScreenSize(1024, 768);
    camera->background = {0.1f, 0.2f, 0.3f, 1.0f};
    camera->object().addComponent<CameraResolution>();
    const dw::DrawList& list = frame();
    const dw::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    const auto& c = list.commands();
    ASSERT_GE(c.size(), 4u);
    // The frame's own clear, then the listener's whole-screen clear, then the letterboxed view.
    EXPECT_EQ(c[1].kind, dw::DrawCommand::Kind::Clear);
    EXPECT_EQ(c[1].rect, (dw::Rect{0.0f, 0.0f, 1024.0f, 768.0f}));
    EXPECT_EQ(c[1].color, black);
    EXPECT_EQ(c[2].kind, dw::DrawCommand::Kind::Clip);
    // The viewport in pixels: 0.125 * 768 = 96 and 0.75 * 768 = 576.
    EXPECT_EQ(c[2].rect, (dw::Rect{0.0f, 96.0f, 1024.0f, 576.0f}));
    EXPECT_EQ(c[3].color, camera->background);
    EXPECT_EQ(camera->viewport, (dw::Rect{0.0f, 0.125f, 1.0f, 0.75f})); // restored
}

TEST(FixUI, PlacesTheElementsOnceFromTheScene) {
    dw::Engine engine;
    registerGameTypes(engine.types());
    dw::SceneLoader loader(engine, DW_TEST_FIXTURES);
    dw::Scene& s = engine.scenes().createEmpty("Level");
    loader.buildFromText(s, R"({"objects": [
        {"name": "Canvas", "children": [
          {"name": "hearts"}, {"name": "jump"}, {"name": "tutorial"}, {"name": "confines"},
          {"name": "knob", "position": [5, 5, 3]}, {"name": "gems"}, {"name": "keys"},
          {"name": "quick menu"}]},
        {"name": "fix", "components": [{"type": "FixUI", "hearts": "Canvas/hearts",
          "jumpButton": "Canvas/jump", "tutorialText": "Canvas/tutorial",
          "confines": "Canvas/confines", "knob": "Canvas/knob", "gemCounter": "Canvas/gems",
          "keys": "Canvas/keys", "quickMenuButton": "Canvas/quick menu"}]}]})",
                         "Scenes/Level.scene.json");
    engine.step();
    const struct {
        const char* path;
        dw::Vec3 at;
    } expected[] = {{"Canvas/hearts", {-500000.0f, -500000.0f, 0.0f}},
                    {"Canvas/jump", {1700.0f, 120.0f, 0.0f}},
                    {"Canvas/tutorial", {900.0f, 120.0f, 0.0f}},
                    {"Canvas/confines", {156.0f, 123.0f, 0.0f}},
                    {"Canvas/knob", {156.0f, 123.0f, 0.0f}},
                    {"Canvas/gems", {120.0f, 1000.0f, 0.0f}},
                    {"Canvas/keys", {156.0f, 123.0f, 0.0f}},
                    {"Canvas/quick menu", {1700.0f, 800.0f, 0.0f}}};
    // The knob starts at z 3 and is expected at z 0, so its depth is set along with x and y.
    for (const auto& e : expected) {
        EXPECT_EQ(s.findPath(e.path)->transform().position(), e.at) << e.path;
    }
    // Only once: the knob is free to move afterwards.
    s.findPath("Canvas/knob")->transform().setPosition({300.0f, 200.0f, 0.0f});
    engine.step();
    EXPECT_EQ(s.findPath("Canvas/knob")->transform().position(), (dw::Vec3{300.0f, 200.0f, 0.0f}));
}

} // namespace

/*
 * Checks how the 1920 x 1080 canvas is placed on a screen, and how presses and UI elements follow
 * it. The first tests use the mapping and the fitting function alone. The rest build a scene
 * through the fixture, where a scripted input source feeds the engine one frame per step and the
 * UI system is then queried. Screen pixels and canvas units both have y pointing up, and they
 * coincide only on a 1920 x 1080 screen, so tests of the conversion itself use other sizes.
 */
#include "UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMapping.h"

namespace {

struct MappingCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    dw::Rect viewport; // pixels, as the window's letterboxing gives it
};

// Shares its name with the class under test, which is why that one is always written
// dw::CanvasMapping here.
class CanvasMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(CanvasMapping, TheCanvasCoversTheViewportFromItsBottomLeftCorner) {
    const dw::Rect v = GetParam().viewport;
    const dw::CanvasMapping m{v};
    // The last point lies off centre by different fractions on each axis, so a flipped or swapped
    // axis shows. With the viewport {0, 135, 1440, 810} it is pixel (360, 742.5) and must map to
    // canvas (480, 810).
    const struct {
        dw::Vec2 screen;
        dw::Vec2 canvas;
    } points[] = {
        {{v.x, v.y}, {0, 0}},
        {{v.x + v.w, v.y + v.h}, {1920, 1080}},
        {{v.x + v.w / 2, v.y + v.h / 2}, {960, 540}},
        {{v.x + v.w * 0.25f, v.y + v.h * 0.75f}, {480, 810}},
    };
    for (const auto& p : points) {
        const dw::Vec2 c = m.toCanvas(p.screen);
        EXPECT_NEAR(c.x, p.canvas.x, 1e-3f);
        EXPECT_NEAR(c.y, p.canvas.y, 1e-3f);
        const dw::Vec2 back = m.toScreen(p.canvas);
        EXPECT_NEAR(back.x, p.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, p.screen.y, 1e-3f);
    }
    // A rectangle's position is scaled and shifted by the viewport's corner, but its size is only
    // scaled. At 1440 x 810 the factor is 0.75, giving {1200, 187.5, 150, 75}.
    const dw::Rect r = m.toScreen(dw::Rect{1600, 70, 200, 100});
    EXPECT_NEAR(r.x, v.x + 1600 * v.w / 1920, 1e-3f);
    EXPECT_NEAR(r.y, v.y + 70 * v.h / 1080, 1e-3f);
    EXPECT_NEAR(r.w, 200 * v.w / 1920, 1e-3f);
    EXPECT_NEAR(r.h, 100 * v.h / 1080, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(, CanvasMapping,
                         ::testing::Values(MappingCase{"FullHd", {0, 0, 1920, 1080}},
                                           MappingCase{"Small16by9", {0, 0, 1280, 720}},
                                           // 4:3 at 1440 x 1080: bars above and below.
                                           MappingCase{"BarsTopAndBottom", {0, 135, 1440, 810}},
                                           // 21:9 at 2520 x 1080: bars left and right.
                                           MappingCase{"BarsLeftAndRight", {300, 0, 1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

using Letterbox = UiFixture;

// A 1440 wide area allows a height of 1440 * 9 / 16 = 810, leaving (1080 - 810) / 2 = 135 on each
// side. The last case has an area away from the origin, whose offset must be kept.
TEST(FitCanvas, TheCanvasIsTheLargestCentred16By9Rectangle) {
    const struct {
        dw::Rect area;
        dw::Rect canvas;
    } cases[] = {
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {{0, 0, 1440, 1080}, {0, 135, 1440, 810}},
        {{0, 0, 2520, 1080}, {300, 0, 1920, 1080}},
        {{100, 50, 640, 360}, {100, 50, 640, 360}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dw::fitCanvas(c.area), c.canvas);
    }
}

TEST_F(Letterbox, PressesAreHitTestedThroughTheLetterboxedViewport) {
    Probe& probe = scene->createObject("probe").addComponent<Probe>();
    // Covers canvas x 1600 to 1800 and y 20 to 220, which is pixels 1200 to 1350 by 150 to 300 on
    // the screen set below.
    dw::Button& jump = button("jump", {1700, 120}, {200, 200});
    bind(jump.onClick, probe, "Hit");
    // A 4:3 screen of 1440 x 1080: canvas (1700, 120) is at pixel (1275, 135 + 90).
    input.setScreenSize(1440, 1080);
    // The first press lands on the button; the second is at y 60, under the viewport's lower edge
    // at 135.
    play("0 touch 0 began 1275 225\n"
         "1 touch 0 ended 1275 225\n"
         "2 touch 0 began 1275 60\n"
         "3 touch 0 ended 1275 60\n");
    // The mapping is read only after a step, which brings it up to date with the new screen size.
    engine.step();
    EXPECT_EQ(ui.mapping().viewport, (dw::Rect{0, 135, 1440, 810}));
    EXPECT_TRUE(ui.isOverUi({1275, 225}));
    EXPECT_FALSE(ui.isOverUi({1700, 120})) << "canvas units are not pixels here";
    EXPECT_FALSE(ui.isOverUi({1275, 60})) << "the bar below the viewport";
    // Plays frames 1 to 3. The release in frame 1 completes the click, and the press in the bar
    // adds no second one.
    engine.run(3);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Hit"}));
}

TEST_F(Letterbox, TheCanvasFollowsTheMainCamerasViewport) {
    dw::Object& cam = scene->createObject("Main Camera");
    cam.setTag("MainCamera");
    // The viewport is in fractions of the screen: 0.1 and 0.8 of 2520 pixels give the 252 and 2016
    // below.
    cam.addComponent<dw::Camera>().viewport = {0.1f, 0.0f, 0.8f, 1.0f};
    input.setScreenSize(2520, 1080);
    engine.step();
    // 2016 x 1080 from pixel 252; the canvas, 1920 wide, centred in it.
    const dw::Rect v = ui.mapping().viewport;
    // The spare width is 2016 - 1920 = 96, so the canvas starts 48 pixels into the viewport: 252 +
    // 48.
    EXPECT_NEAR(v.x, 300, 1e-3f);
    EXPECT_NEAR(v.w, 1920, 1e-3f);
    EXPECT_NEAR(v.h, 1080, 1e-3f);
}

TEST_F(Letterbox, ScaleAndChildOffsetsPlaceTheElement) {
    dw::Object& panel = scene->createObject("panel");
    panel.transform().setPosition({900, 500, 0});
    panel.transform().setLocalScale({2, 2});
    dw::Object& icon = scene->createObject("icon", &panel);
    icon.transform().setLocalPosition({50, -25, 0});
    auto& image = icon.addComponent<dw::Image>();
    image.size = {40, 30};
    // The parent's scale doubles the child's offset to (100, -50), which is added to (900, 500).
    // It doubles the size to 80 x 60 too, so the rectangle starts at (1000 - 40, 450 - 30). No
    // step is needed for either result.
    EXPECT_EQ(image.canvasPosition(), (dw::Vec2{1000, 450}));
    EXPECT_EQ(image.canvasRect(), (dw::Rect{960, 420, 80, 60}));
}

// The touch size and opacity settings reach only elements below a touch-controls canvas: they
// grow about their centres, hit areas included, and fade.
TEST_F(Letterbox, TouchSettingsScaleAndFadeOnlyTheTouchControls) {
    dw::Object& controls = scene->createObject("controls");
    controls.addComponent<dw::Canvas>().touchControls = true;
    dw::Button& jump = button("jump", {1700, 200}, {200, 200}, &controls);
    dw::Button& menu = button("menu", {1800, 1000}, {100, 100});
    dw::Settings settings;
    settings.touchSize = 1.5f;
    settings.touchOpacity = 0.5f;
    engine.changeSettings(settings);
    input.setScreenSize(1920, 1080);
    engine.step();
    // 200 * 1.5 = 300, so the edges lie 150 from the centre (1700, 200). Without the setting the
    // rectangle would start at (1600, 100), and the point tested next would miss it.
    EXPECT_EQ(jump.getComponent<dw::Image>()->canvasRect(), (dw::Rect{1550, 50, 300, 300}));
    EXPECT_TRUE(ui.isOverUi({1560, 60})) << "the grown edge takes presses";
    EXPECT_FLOAT_EQ(jump.getComponent<dw::Image>()->displayedColor().a, 0.5f);
    EXPECT_EQ(menu.getComponent<dw::Image>()->canvasRect(), (dw::Rect{1750, 950, 100, 100}));
    EXPECT_FLOAT_EQ(menu.getComponent<dw::Image>()->displayedColor().a, 1.0f);
}

// On-screen controls show while the player plays by touch: they vanish at the first keyboard or
// gamepad key, stay gone for pointer clicks, take a touch while hidden and come back with it.
TEST_F(Letterbox, TouchControlsHideWhileThePlayerIsAtTheKeys) {
    dw::Object& controls = scene->createObject("controls");
    controls.addComponent<dw::Canvas>().touchControls = true;
    Probe& probe = scene->createObject("probe").addComponent<Probe>();
    dw::Button& jump = button("jump", {1700, 200}, {200, 200}, &controls);
    bind(jump.onPointerDown, probe, "Hit");
    dw::Button& menu = button("menu", {1800, 1000}, {100, 100});
    input.setScreenSize(1920, 1080);
    // Keeps the mouse press in frame 3 a pointer click; taken as a touch, it would bring the
    // controls back too early.
    input.setMouseAsTouch(false);
    play("1 down d\n"
         "2 up d\n"
         "3 mouse down 0 100 100\n"
         "4 mouse up 0 100 100\n"
         "5 touch 0 began 1700 200\n"
         "6 touch 0 ended 1700 200\n"
         "7 down space\n");
    const auto alpha = [](const dw::Button& b) {
        return b.getComponent<dw::Image>()->displayedColor().a;
    };
    // One value per frame: the key in frame 1 hides the controls, the click in frames 3 and 4
    // leaves them hidden, the touch in frame 5 shows them, and the space key in frame 7 hides them
    // again.
    const float expected[] = {1, 0, 0, 0, 0, 1, 1, 0};
    for (int frame = 0; frame < 8; ++frame) {
        engine.step();
        EXPECT_EQ(alpha(jump), expected[frame]) << "frame " << frame;
        EXPECT_EQ(alpha(menu), 1.0f) << "frame " << frame;
    }
    // This call comes from the touch in frame 5, which arrives while the button is still hidden
    // from frame 4.
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Hit"}));
}

TEST_F(Letterbox, PreserveAspectFitsTheSpriteInsideTheElement) {
    dw::Object& o = scene->createObject("portrait");
    o.transform().setPosition({100, 100, 0});
    auto& image = o.addComponent<dw::Image>();
    image.size = {200, 100};
    dw::Sprite tall;
    tall.w = 10;
    tall.h = 20;
    image.sprite = dw::SpriteRef(&tall);
    EXPECT_EQ(image.drawRect(), (dw::Rect{0, 50, 200, 100}));
    image.preserveAspect = true;
    // The sprite is half as wide as it is high, so the height of 100 is the limit and the width
    // becomes 50. Centred on x 100, it starts at 75.
    EXPECT_EQ(image.drawRect(), (dw::Rect{75, 50, 50, 100}));
}

} // namespace

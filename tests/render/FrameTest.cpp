/*
 * Builds small scenes in memory, runs them for a frame and checks the resulting draw list: which
 * sprites are in it, in what order, how they are batched and where their corners land. frame()
 * steps the engine and returns the latest list, so a test has to change the scene before calling
 * it. Expected positions are worked out by hand from 0.72 pixels per world unit around the screen
 * centre (640, 360), unless a test changes the camera or the screen. Corners in the list count y
 * downwards, while the camera's own screen coordinates count it upwards.
 */
#include "RenderFixture.h"

#include "engine/camera/CameraRig.h"
#include "engine/render/TileLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <vector>

namespace {

using Kind = dw::DrawCommand::Kind;

// Gives the names in draw order. A quad may have no sprite, as a plain coloured image does, so it
// gets a placeholder name instead of a null access.
std::vector<std::string> drawnSprites(const dw::DrawList& list) {
    std::vector<std::string> names;
    for (const dw::Quad& q : list.quads()) {
        names.push_back(q.sprite ? q.sprite->name : "<colour>");
    }
    return names;
}

// The layer outranks the order: "a" is created first but drawn last, as Foreground is the top
// layer. "b" and "d" tie on layer and order 2, so the one created first is drawn first.
TEST_F(RenderFixture, SortsByLayerThenOrderThenSceneOrder) {
    sprite("a", "props/rock").sortingLayer = "Foreground";
    sprite("b", "props/web").orderInLayer = 2;
    sprite("c", "props/lever_off").orderInLayer = -1;
    sprite("d", "props/lever_on").orderInLayer = 2;
    sprite("e", "props/barrier").sortingLayer = "Background";
    sprite("f", "yuri/idle_r_0").sortingLayer = "Rohre";
    EXPECT_EQ(drawnSprites(frame()),
              (std::vector<std::string>{"props/barrier", "props/lever_off", "props/web",
                                        "props/lever_on", "yuri/idle_r_0", "props/rock"}));
}

TEST_F(RenderFixture, SkipsWhatCannotBeSeen) {
    sprite("seen", "props/rock");
    sprite("disabled", "props/rock").setEnabled(false);
    sprite("clear", "props/rock").color.a = 0.0f;
    sprite("inactive", "props/rock").object().setActive(false);
    sprite("far right", "props/rock", {1000.0f, 0.0f}); // the view is ±889 units wide
    // One art pixel is 5 units, so the web is 240 wide and its left edge is at 900 - 120 = 780,
    // inside 889. The rock above starts at 1000 - 40 = 960 and stays out of view.
    sprite("just in", "props/web", {900.0f, 0.0f});     // 48 px wide: reaches in to 780
    dw::SpriteRenderer& none = sprite("no sprite", "props/rock");
    // An empty reference has to drop the renderer altogether; a plain coloured quad in its place
    // would show up in the list as "<colour>".
    none.sprite = {};
    EXPECT_EQ(drawnSprites(frame()), (std::vector<std::string>{"props/rock", "props/web"}));
}

// Only neighbours in the draw order can share a batch. The props at both ends use one texture, but
// the yuri sprite is drawn between them, so five sprites give runs of 2, 1 and 2 rather than one
// batch of four and one of one.
TEST_F(RenderFixture, BatchesNeighboursOfOneTexture) {
    sprite("1", "props/rock");
    sprite("2", "props/web");
    sprite("3", "yuri/idle_r_0");
    sprite("4", "props/rock").sortingLayer = "Foreground";
    sprite("5", "props/spirit_0").sortingLayer = "Foreground";
    std::vector<std::size_t> batches;
    for (const dw::DrawCommand& c : frame().commands()) {
        if (c.kind == Kind::Quads) {
            batches.push_back(c.count);
        }
    }
    EXPECT_EQ(batches, (std::vector<std::size_t>{2, 1, 2}));
}

// props/rock is 16 x 16 art pixels at 0.2 ppu: 80 world units, 57.6 screen pixels.
TEST_F(RenderFixture, PlacesSizesAndFlipsAboutThePivot) {
    dw::SpriteRenderer& r = sprite("rock", "props/rock", {100.0f, 50.0f});
    // Each call runs another frame, so a change to the renderer shows only in corners taken after
    // it.
    const auto corners = [&] { return frame().quads().at(0).corners; };
    const auto plain = corners();
    // Corner 0 is the top left and corner 2 the bottom right. The rock reaches 40 units from its
    // centre, so its left edge is at world x 60, or 683.2 on screen, and its top at world y 90, or
    // 295.2.
    EXPECT_NEAR(plain[0].x, 640.0f + (100.0f - 40.0f) * 0.72f, 1e-3f);
    EXPECT_NEAR(plain[0].y, 360.0f - (50.0f + 40.0f) * 0.72f, 1e-3f);
    EXPECT_NEAR(plain[2].x - plain[0].x, 57.6f, 1e-3f);
    EXPECT_NEAR(plain[2].y - plain[0].y, 57.6f, 1e-3f);

    r.flipX = true;
    const auto flipped = corners();
    // i ^ 1 pairs corner 0 with 1 and corner 2 with 3, the two ends of the top and bottom edges.
    for (int i : {0, 1, 2, 3}) {
        EXPECT_NEAR(flipped[i].x, plain[i ^ 1].x, 1e-3f) << i; // left and right corners swap
        EXPECT_NEAR(flipped[i].y, plain[i].y, 1e-3f) << i;
    }

    // A pivot off the centre: the mirror line is the pivot's, not the picture's middle.
    dw::Sprite offCentre = *r.sprite.get();
    // The pivot moves on a copy, which leaves the library's shared sprite as it is for other
    // users. The renderer then points at this local, so the copy must live as long as frames are
    // drawn from it.
    offCentre.pivot = {0.0f, 0.0f};
    r.sprite = dw::SpriteRef(&offCentre);
    const auto pivoted = corners();
    // flipX is still set. Unflipped, the picture would reach from the pivot at 100 to 180;
    // mirrored about the pivot it covers 20 to 100, so its left corner now lies on the right, at
    // the pivot itself.
    EXPECT_NEAR(pivoted[0].x, 640.0f + 100.0f * 0.72f, 1e-3f);
    EXPECT_NEAR(pivoted[1].x, 640.0f + 20.0f * 0.72f, 1e-3f);
}

TEST_F(RenderFixture, ParentsScaleAndTurnTheirChildren) {
    dw::Object& parent = scene.createObject("parent");
    parent.transform().setPosition({200.0f, 0.0f, 0.0f});
    // Positive angles turn counter-clockwise. The child's offset (50, 0) is first doubled to (100,
    // 0) and then turned to (0, 100), which puts it at (200, 100) in the world.
    parent.transform().setLocalRotation(90.0f);
    parent.transform().setLocalScale({2.0f, 2.0f});
    dw::Object& child = scene.createObject("child", &parent);
    child.transform().setLocalPosition({50.0f, 0.0f, 0.0f});
    auto& r = child.addComponent<dw::SpriteRenderer>();
    r.sprite = dw::SpriteRef(&dw::SpriteLibrary::get("props/rock"));
    const auto c = frame().quads().at(0).corners;
    // The child sits 100 units above the parent; turned a quarter, its top-left corner is the
    // picture's bottom-left on screen, and it is twice as big.
    const float cx = 640.0f + 200.0f * 0.72f;
    const float cy = 360.0f - 100.0f * 0.72f;
    // From the child's centre the top-left corner is (-40, 40), doubled to (-80, 80) and turned to
    // (-80, -80): left and below in the world, so its screen y is larger than cy.
    EXPECT_NEAR(c[0].x, cx - 80.0f * 0.72f, 1e-3f);
    EXPECT_NEAR(c[0].y, cy + 80.0f * 0.72f, 1e-3f);
    EXPECT_NEAR(c[2].x, cx + 80.0f * 0.72f, 1e-3f);
    EXPECT_NEAR(c[2].y, cy - 80.0f * 0.72f, 1e-3f);
}

TEST(CameraProjection, MapsWorldAndScreenBothWays) {
    // The view has a centre, half its height in world units and a pixel rectangle. Its scale is
    // 720 pixels over 2 x 500 units, and the rectangle's middle is 160 + 960 / 2 = 640.
    const dw::CameraView view{{1000.0f, -200.0f}, 500.0f, {160.0f, 0.0f, 960.0f, 720.0f}};
    EXPECT_FLOAT_EQ(view.scale(), 0.72f);
    const dw::Vec2 mid = view.worldToScreen({1000.0f, -200.0f});
    EXPECT_FLOAT_EQ(mid.x, 640.0f);
    EXPECT_FLOAT_EQ(mid.y, 360.0f);
    // The rectangle is 4:3, so half the width is 500 x 4 / 3 units, or 480 pixels, which leads to
    // 640 + 480 = 1120. The top edge maps to 720, not 0, because y counts upwards here.
    const dw::Vec2 topRight = view.worldToScreen({1000.0f + 500.0f * 4.0f / 3.0f, 300.0f});
    EXPECT_NEAR(topRight.x, 1120.0f, 1e-3f);
    EXPECT_NEAR(topRight.y, 720.0f, 1e-3f);
    const dw::Vec2 back = view.screenToWorld({17.0f, 433.0f});
    const dw::Vec2 again = view.worldToScreen(back);
    EXPECT_NEAR(again.x, 17.0f, 1e-3f);
    EXPECT_NEAR(again.y, 433.0f, 1e-3f);
    const dw::Rect bounds = view.worldBounds();
    EXPECT_NEAR(bounds.x, 1000.0f - 2000.0f / 3.0f, 1e-2f);
    EXPECT_NEAR(bounds.h, 1000.0f, 1e-3f);
}

TEST_F(RenderFixture, ClearsBlackThenTheViewportAndKeepsDrawingInside) {
    // A quarter in and half as wide: 320 to 960 of the 1280 pixels. The first clear covers the
    // whole screen, since the strips beside the viewport are outside the clip and would otherwise
    // not be painted.
    camera->viewport = {0.25f, 0.0f, 0.5f, 1.0f};
    camera->background = {0.2f, 0.4f, 0.6f, 1.0f};
    // Half of 500 units now fills 720 pixels, so one unit is 1.44 pixels. The rock and the camera
    // share x 100, which puts the rock at the viewport's middle, 640.
    camera->orthographicSize = 250.0f;
    camera->object().transform().setPosition({100.0f, 0.0f, -10.0f});
    sprite("rock", "props/rock", {100.0f, 0.0f});
    const dw::DrawList& list = frame();
    ASSERT_GE(list.commands().size(), 4u);
    const auto& c = list.commands();
    EXPECT_EQ(c[0].kind, Kind::Clear);
    EXPECT_EQ(c[0].rect, (dw::Rect{0.0f, 0.0f, 1280.0f, 720.0f}));
    EXPECT_EQ(c[0].color, (dw::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(c[1].kind, Kind::Clip);
    EXPECT_EQ(c[1].rect, (dw::Rect{320.0f, 0.0f, 640.0f, 720.0f}));
    EXPECT_EQ(c[2].kind, Kind::Clear);
    EXPECT_EQ(c[2].color, camera->background);
    // Half the height shows twice as large, centred on the camera.
    const auto q = list.quads().at(0).corners;
    EXPECT_NEAR(q[0].x, 640.0f - 40.0f * 1.44f, 1e-3f);
    EXPECT_NEAR(q[2].x, 640.0f + 40.0f * 1.44f, 1e-3f);
}

TEST_F(RenderFixture, TileLayersDrawOnlyTheCellsInView) {
    dw::Object& o = scene.createObject("ground");
    auto& layer = o.addComponent<dw::TileLayer>();
    layer.tileset = "cave";
    layer.columns = 100;
    layer.rows = 2;
    // Column c starts at -4000 + 80 * c. The view's left edge falls at (4000 - 889) / 80 = 38.9
    // and its right edge at (4000 + 889) / 80 = 61.1, so columns 38 to 61 count, 24 in each row.
    layer.origin = {-4000.0f, 0.0f};
    layer.tiles.assign(200, 2);
    layer.tiles[50] = -1; // the cell from 0 to 80 in the top row
    const dw::DrawList& list = frame();
    // The view spans x from -889 to 889: cells 38 to 61 of each row, one of them empty.
    EXPECT_EQ(list.quads().size(), 2u * 24u - 1u);
    for (const dw::Quad& q : list.quads()) {
        EXPECT_EQ(q.sprite->name, "cave/tile_2");
        EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 80.0f * 0.72f, 1e-3f);
    }
    // Cells meet edge to edge, with no seams.
    EXPECT_EQ(list.quads()[0].corners[1].x, list.quads()[1].corners[0].x);
}

TEST_F(RenderFixture, CanvasCoversTheViewportAboveTheWorld) {
    // The screen size outlives the engine; the fixture's destructor puts it back for the next
    // test.
    dw::setScreenSize(1024, 768);
    // Three quarters of 768 is 576 pixels, from 96 to 672. That keeps 16:9, so the 1920 x 1080
    // canvas fits exactly at 1024 / 1920 = 0.533.
    camera->viewport = {0.0f, 0.125f, 1.0f, 0.75f};
    dw::Object& panel = scene.createObject("panel");
    panel.transform().setPosition({960.0f, 540.0f, 0.0f});
    auto& image = panel.addComponent<dw::Image>();
    image.size = {1920.0f, 1080.0f};
    image.color = {0.0f, 0.0f, 0.0f, 0.5f};
    dw::Object& corner = scene.createObject("corner");
    // Positions mark the centre: 200 x 100 units around (100, 1030) span x 0 to 200 and y 980 to
    // 1080, the canvas's top-left corner.
    corner.transform().setPosition({100.0f, 1030.0f, 0.0f});
    auto& label = corner.addComponent<dw::TextLabel>();
    label.text = "Hallo";
    label.size = {200.0f, 100.0f};
    label.fontSize = 40.0f;
    sprite("rock in front", "props/rock").sortingLayer = "Foreground";

    const dw::DrawList& list = frame();
    // The label adds no quad, as text is kept in a list of its own.
    ASSERT_EQ(list.quads().size(), 2u);
    EXPECT_EQ(list.quads()[0].sprite->name, "props/rock"); // the world first
    const auto& p = list.quads()[1];
    EXPECT_EQ(p.sprite, nullptr);
    EXPECT_NEAR(p.corners[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.corners[0].y, 96.0f, 1e-3f);
    EXPECT_NEAR(p.corners[2].x, 1024.0f, 1e-3f);
    EXPECT_NEAR(p.corners[2].y, 672.0f, 1e-3f);
    ASSERT_EQ(list.texts().size(), 1u);
    const dw::TextRun& t = list.texts()[0];
    EXPECT_EQ(t.text, "Hallo");
    EXPECT_EQ(t.pixelSize, 21); // 40 canvas units at 0.53 pixels each
    // Left and top aligned: the line starts at the label's top-left corner.
    EXPECT_NEAR(t.box.x, 0.0f, 1e-3f);
    EXPECT_NEAR(t.box.y, 96.0f, 1e-3f);
    // The box is measured from the text and is narrower than the label, whose 200 units come to
    // about 107 pixels.
    EXPECT_GT(t.box.w, 40.0f);
    EXPECT_LT(t.box.w, 200.0f * 1024.0f / 1920.0f);
}

TEST_F(RenderFixture, ShakeMovesTheViewNotTheCamera) {
    sprite("rock", "props/rock");
    const float still = frame().quads().at(0).corners[0].x;
    // The impulse starts at the engine's current time, so the clock has to move on before the view
    // is read again. The camera's transform must stay at 0, or the shake would add up in its
    // position.
    dw::cameraRig().addImpulse({40.0f, 1.0f, 3.0f, engine.time().time()});
    engine.step();
    const float shaken = frame().quads().at(0).corners[0].x;
    EXPECT_NE(shaken, still);
    EXPECT_EQ(camera->transform().position().x, 0.0f);
}

} // namespace

#include "UiFixture.h"

#include "engine/ui/CanvasMapping.h"
#include "engine/ui/CompactLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiReport.h"

#include <nlohmann/json.hpp>

namespace {

// Screens of points (CSS pixels in a browser): the canvas is compact below 500 points tall,
// whatever gives it its height.
TEST(CompactCanvas, ShortCanvasesAreCompact) {
    const struct {
        int w, h;
        bool compact;
    } cases[] = {
        {844, 390, true},    // a phone held sideways
        {915, 412, true},    // a larger one
        {1280, 400, true},   // a wide, short window: the canvas is 400 tall
        {700, 720, true},    // a narrow window: the canvas is 700 x 394
        {889, 500, false},   // exactly 500 tall
        {1280, 720, false},  // the desktop window
        {1920, 1080, false}, // a full HD screen
        {1024, 768, false},  // a tablet: 1024 x 576
    };
    for (const auto& c : cases) {
        const dw::CanvasMapping m{
            dw::fitCanvas({0, 0, static_cast<float>(c.w), static_cast<float>(c.h)})};
        EXPECT_EQ(m.compact(), c.compact) << c.w << " x " << c.h;
    }
}

class Compact : public UiFixture {};

const char* kMenu = R"([
    {"name": "menu", "position": [960, 540], "children": [
        {"name": "start", "position": [0, 100], "scale": [1, 1], "components": [
            {"type": "Image", "size": [560, 76]},
            {"type": "Button"},
            {"type": "CompactLayout", "position": [-400, 200], "size": [800, 140]}],
         "children": [
            {"name": "label", "components": [
                {"type": "TextLabel", "size": [540, 70], "fontSize": 44, "text": "Start"},
                {"type": "CompactLayout", "textSize": [780, 130], "fontSize": 60}]}]},
        {"name": "later", "active": false, "position": [300, 0], "components": [
            {"type": "Image", "size": [100, 100]},
            {"type": "CompactLayout", "scale": [1.5, 2]}]}]}])";

// A phone's screen swaps the laid-out values in; the desktop's gets back exactly its own, which
// are untouched as long as the screen is large.
TEST_F(Compact, ShortScreensTakeTheCompactLayoutAndLargeOnesKeepTheirOwn) {
    dw::Scene& s = load(kMenu);
    dw::Object& start = *s.findPath("menu/start");
    auto& image = *start.getComponent<dw::Image>();
    auto& label = *s.findPath("menu/start/label")->getComponent<dw::TextLabel>();
    input.setScreenSize(1280, 720);
    engine.step();
    EXPECT_FALSE(ui.compact());
    EXPECT_EQ(image.canvasRect(), (dw::Rect{680, 602, 560, 76}));
    EXPECT_EQ(label.fontSize, 44.0f);

    input.setScreenSize(844, 390);
    engine.step();
    EXPECT_TRUE(ui.compact());
    EXPECT_TRUE(dw::compactLayout());
    EXPECT_EQ(image.canvasRect(), (dw::Rect{160, 670, 800, 140}));
    EXPECT_EQ(label.size, (dw::Vec2{780, 130}));
    EXPECT_EQ(label.fontSize, 60.0f);
    // Presses find the button where it is drawn now: canvas (560, 740) on a 693 x 390 canvas
    // centred in 844 pixels.
    const dw::Rect v = ui.mapping().viewport;
    const dw::Vec2 at = ui.mapping().toScreen(dw::Vec2{560, 740});
    EXPECT_NEAR(v.h, 390, 1e-3f);
    EXPECT_EQ(ui.elementAt(at), &image);
    EXPECT_EQ(ui.elementAt(ui.mapping().toScreen(dw::Vec2{960, 640})), nullptr)
        << "nothing is left where it stood on the large screen";

    input.setScreenSize(1920, 1080);
    engine.step();
    EXPECT_FALSE(ui.compact());
    EXPECT_EQ(start.transform().localPosition(), (dw::Vec3{0, 100, 0}));
    EXPECT_EQ(image.canvasRect(), (dw::Rect{680, 602, 560, 76}));
    EXPECT_EQ(label.size, (dw::Vec2{540, 70}));
    EXPECT_EQ(label.fontSize, 44.0f);
}

// A panel that opens on a phone's screen comes up laid out for it in the frame it opens, and
// lays out its own again when it opens on a large one.
TEST_F(Compact, AnObjectSwitchedOnLaterTakesTheLayoutAtOnce) {
    dw::Scene& s = load(kMenu);
    dw::Object& later = *s.findPath("menu/later");
    input.setScreenSize(844, 390);
    engine.step();
    later.setActive(true);
    EXPECT_EQ(later.transform().localScale(), (dw::Vec2{1.5f, 2}));
    EXPECT_EQ(later.getComponent<dw::Image>()->canvasRect(), (dw::Rect{1185, 440, 150, 200}));

    later.setActive(false);
    input.setScreenSize(1280, 720);
    engine.step();
    later.setActive(true);
    EXPECT_EQ(later.transform().localScale(), (dw::Vec2{1, 1}));
}

TEST_F(Compact, BadValuesNameTheObjectAndTheField) {
    const std::string sizeError = loadError(R"([{"name": "b", "components": [
        {"type": "Image"}, {"type": "CompactLayout", "size": [0, 140]}]}])");
    EXPECT_NE(sizeError.find("'b'"), std::string::npos) << sizeError;
    EXPECT_NE(sizeError.find("compact sizes must be above 0"), std::string::npos) << sizeError;
    const std::string fontError = loadError(R"([{"name": "t", "components": [
        {"type": "TextLabel"}, {"type": "CompactLayout", "fontSize": -3}]}])");
    EXPECT_NE(fontError.find("fontSize must be above 0"), std::string::npos) << fontError;
    const std::string typeError = loadError(R"([{"name": "t", "components": [
        {"type": "CompactLayout", "position": "left"}]}])");
    EXPECT_NE(typeError.find("position"), std::string::npos) << typeError;
}

// What the page measures: hit rectangles in screen points from the bottom-left, a button under a
// panel told apart from one a tap reaches, and each label's font in points.
TEST_F(Compact, TheReportMeasuresWhatIsShownInScreenPoints) {
    load(R"([
        {"name": "open", "position": [480, 540], "components": [
            {"type": "Image", "size": [300, 150]}, {"type": "Button"}]},
        {"name": "covered", "position": [1440, 540], "components": [
            {"type": "Image", "size": [300, 150]}, {"type": "Button"}],
         "children": [{"name": "label", "components": [
            {"type": "TextLabel", "fontSize": 54, "text": "Hi"}]}]},
        {"name": "panel", "position": [1440, 540], "components": [
            {"type": "Image", "size": [600, 600]}]}])");
    input.setScreenSize(960, 540);
    engine.step();
    const nlohmann::json report = nlohmann::json::parse(dw::describeShownUi(ui, engine.scenes()));
    EXPECT_EQ(report["canvas"], nlohmann::json::parse("[0, 0, 960, 540]"));
    ASSERT_EQ(report["buttons"].size(), 2u);
    EXPECT_EQ(report["buttons"][0]["path"], "open");
    EXPECT_EQ(report["buttons"][0]["rect"], nlohmann::json::parse("[165, 232.5, 150, 75]"));
    EXPECT_TRUE(report["buttons"][0]["reachable"]);
    EXPECT_EQ(report["buttons"][1]["path"], "covered");
    EXPECT_FALSE(report["buttons"][1]["reachable"]);
    ASSERT_EQ(report["texts"].size(), 1u);
    EXPECT_EQ(report["texts"][0]["path"], "covered/label");
    EXPECT_EQ(report["texts"][0]["px"], 27.0);
    EXPECT_GT(report["texts"][0]["capitalPx"].get<int>(), 15);
    EXPECT_LT(report["texts"][0]["capitalPx"].get<int>(), 27);
}

} // namespace

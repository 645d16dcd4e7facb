/*
 * Checks text measuring, line breaking and the placing of lines. The wrapping test does not fix
 * where lines break, which depends on the font; it checks rules that must hold for any break. Line
 * positions are likewise computed from measured widths and heights instead of fixed numbers.
 */
#include "engine/ui/TextLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Align = dw::TextLabel::Align;
using VAlign = dw::TextLabel::VerticalAlign;

TEST(TextMeasure, EveryScriptOfTheGameHasWidth) {
    for (const char* text : {"Yuri", "იური", "Юри", "toki!", "Grüße"}) {
        EXPECT_GT(dw::measureText(text, 48), 10.0f) << text;
    }
    EXPECT_EQ(dw::measureText("", 48), 0.0f);
    // The second word is the beginning of the first, so adding letters must add width.
    EXPECT_GT(dw::measureText("ქართული", 48), dw::measureText("ქართ", 48));
    // Doubling the font size must double the width to within a tenth.
    EXPECT_NEAR(dw::measureText("Дождь", 96), 2 * dw::measureText("Дождь", 48),
                0.1f * dw::measureText("Дождь", 96));
    EXPECT_GT(dw::lineHeight(48), 48.0f);
}

struct WrapCase {
    const char* name;
    std::string text;
    float width;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

// Every byte is in a line or is the space or line feed a line was broken at; lines fit the width
// unless a single character is wider.
TEST_P(Wrapping, KeepsEveryByteAndFitsTheWidth) {
    const WrapCase& c = GetParam();
    const dw::TextLayout layout =
        dw::layoutText(c.text, 40, {c.width, 400}, true, Align::Left, VAlign::Top);
    // Makes sure the text really was broken; a single line would pass the checks below without
    // testing a break.
    ASSERT_GT(layout.lines.size(), 1u);
    // The first byte not yet accounted for by a line.
    std::size_t at = 0;
    for (const dw::TextLine& line : layout.lines) {
        if (line.begin != at) {
            // At most one byte may be dropped between lines. In "one\n\ntwo" the line feeds are
            // bytes 3 and 4, so dropping both takes an empty line at byte 4 between them.
            ASSERT_EQ(line.begin, at + 1);
            EXPECT_TRUE(c.text[at] == ' ' || c.text[at] == '\n') << "dropped byte " << at;
        }
        const std::string_view bytes = std::string_view(c.text).substr(line.begin, line.length);
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            // Decoding moves pos on, which ends the loop. The line is cut out first, so a
            // character split at its edge decodes as the replacement character, which none of the
            // sample texts contains.
            EXPECT_NE(dw::decodeUtf8(bytes, pos), dw::kReplacementCharacter)
                << "a character split in line \"" << bytes << "\"";
        }
        // Counts characters, not bytes: a single Georgian letter takes three bytes and may still
        // be too wide to fit.
        if (dw::utf8Length(bytes) > 1) {
            EXPECT_LE(line.box.w, c.width) << bytes;
        }
        EXPECT_NEAR(line.box.w, dw::measureText(bytes, 40), 0.01f);
        at = line.begin + line.length;
    }
    // The last line must reach the end of the text, so nothing is lost after it.
    EXPECT_EQ(at, c.text.size());
}

INSTANTIATE_TEST_SUITE_P(
    , Wrapping,
    ::testing::Values(
        WrapCase{"English", "Yuri, little spirit of dew, wake up. The spiders took the water.",
                 400},
        WrapCase{"Georgian", "იური, ცვრის პატარა სულო, გაიღვიძე. ობობებმა წყალი წაიღეს.", 400},
        WrapCase{"Russian", "Юри, маленький дух росы, проснись. Пауки забрали воду.", 400},
        WrapCase{"LongWordsSplitBetweenCharacters", "ცვრისპატარასულოგაიღვიძე Юриросапроснись", 150},
        WrapCase{"LineFeedsAndDoubleSpaces", "one\n\ntwo  three four five six seven", 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextPlacement, AlignmentPlacesTheLineBoxesInTheElement) {
    const float w = dw::measureText("hm", 40);
    const float h = dw::lineHeight(40);
    // Positions are relative to the element's centre with y up, so a 600 x 200 element spans -300
    // to 300 and -100 to 100. A box's y is its lower edge. The two lines are 2h high together:
    // centred, their top is at h and the first box starts at h - h = 0; at the bottom, the second
    // line rests on -100 and the first is h above it.
    const struct {
        Align align;
        VAlign valign;
        float x;
        float y; // of the first line's box
    } cases[] = {
        {Align::Left, VAlign::Top, -300, 100 - h},
        {Align::Center, VAlign::Middle, -w / 2, h - h},
        {Align::Right, VAlign::Bottom, 300 - w, -100 + h},
    };
    for (const auto& c : cases) {
        const dw::TextLayout layout =
            dw::layoutText("hm\nhm", 40, {600, 200}, true, c.align, c.valign);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_NEAR(layout.lines[0].box.x, c.x, 0.01f);
        EXPECT_NEAR(layout.lines[0].box.y, c.y, 0.01f);
        EXPECT_NEAR(layout.lines[1].box.y, c.y - h, 0.01f);
        EXPECT_NEAR(layout.lines[0].box.h, h, 0.01f);
    }
}

TEST(TextPlacement, ALabelWithoutWrapKeepsLongLinesWhole) {
    dw::Engine engine;
    dw::Scene& scene = engine.scenes().createEmpty("T");
    auto& label = scene.createObject("hint").addComponent<dw::TextLabel>();
    label.text = "press x to attack the spider";
    label.size = {100, 100};
    label.wrap = false;
    // This overload takes the text, size and wrap flag from the label itself.
    EXPECT_EQ(dw::layoutText(label).lines.size(), 1u);
    label.wrap = true;
    EXPECT_GT(dw::layoutText(label).lines.size(), 2u);
    label.object().transform().setLocalScale({0.5f, 0.5f});
    // The object's scale goes into the font size: 24 at half scale means 48 at full scale.
    EXPECT_NEAR(dw::layoutText(label).fontSize, 24.0f, 1e-4f);
}

} // namespace

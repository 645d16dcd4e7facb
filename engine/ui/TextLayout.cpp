/*
 * Breaks text into lines and places them in a box centred on the origin, y up. The text is split
 * at line feeds, and each paragraph is wrapped by measuring byte ranges with the font. Widths are
 * known as lines are made, but positions follow in a second pass, because the vertical alignment
 * needs the number of lines. Offsets are bytes into the whole text, not into a paragraph.
 */
#include "engine/ui/TextLayout.h"

#include "engine/render/Fonts.h"
#include "engine/ui/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace dw {

namespace {

// Fonts open at whole pixel sizes; widths are scaled back to the exact size asked for.
struct SizedFont {
    TTF_Font* font;
    float factor;
};

// A size of 10.4 opens the font at 10 pixels with factor 1.04, so 50 measured pixels count as 52
// units. Sizes below half a unit still open at 1 pixel, and the factor shrinks the result.
SizedFont fontFor(float fontSize) {
    const int pixels = std::max(1, static_cast<int>(std::lround(fontSize)));
    return {uiFont(pixels), fontSize / static_cast<float>(pixels)};
}

class Measurer {
public:
    Measurer(std::string_view text, float fontSize) : text_(text), font_(fontFor(fontSize)) {}

    float width(std::size_t begin, std::size_t end) {
        if (end <= begin) {
            return 0.0f;
        }
        // The font call needs a terminated string, which a view into the text is not. The buffer
        // is kept to reuse its memory.
        scratch_.assign(text_.substr(begin, end - begin));
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font_.font, scratch_.c_str(), &w, &h) != 0) {
            throw std::runtime_error(std::string("cannot measure text: ") + TTF_GetError());
        }
        return static_cast<float>(w) * font_.factor;
    }

private:
    std::string_view text_;
    SizedFont font_;
    std::string scratch_;
};

// Appends the lines of one paragraph at a time to `out`. A `limit` of zero or less means no
// wrapping.
struct Breaker {
    std::string_view text;
    Measurer& measure;
    float limit;
    std::vector<TextLine>& out;

    void line(std::size_t begin, std::size_t end) {
        // Only the width is filled in here; layoutText sets the rest of the box.
        out.push_back({begin, end - begin, {0.0f, 0.0f, measure.width(begin, end), 0.0f}});
    }

    // The end of the longest run of whole characters from `begin` that fits, at least one.
    std::size_t fitCharacters(std::size_t begin, std::size_t end) {
        // decodeUtf8 moves `pos` past one character. The first is accepted unmeasured, so `begin`
        // advances in paragraph and its loop ends even when the limit is narrower than a
        // character.
        std::size_t pos = begin;
        decodeUtf8(text, pos);
        std::size_t fit = pos;
        while (pos < end) {
            decodeUtf8(text, pos);
            if (measure.width(begin, pos) > limit) {
                break;
            }
            fit = pos;
        }
        return fit;
    }

    void paragraph(std::size_t begin, std::size_t end) {
        while (true) {
            if (limit <= 0.0f || measure.width(begin, end) <= limit) {
                line(begin, end);
                return;
            }
            std::size_t lastBreak = std::string_view::npos;
            // Looks for the last space up to which the text fits. Starting at begin + 1 keeps a
            // leading space from being a break that would give an empty line.
            for (std::size_t sp = text.find(' ', begin + 1);
                 sp != std::string_view::npos && sp < end; sp = text.find(' ', sp + 1)) {
                if (measure.width(begin, sp) > limit) {
                    break;
                }
                lastBreak = sp;
            }
            if (lastBreak != std::string_view::npos) {
                line(begin, lastBreak);
                // Drops just the space broken at; a second space would open the next line. If "aa
                // bb" fits but "aa bb cc" does not, the break is at byte 5 and the next line
                // starts at 6.
                begin = lastBreak + 1;
            } else {
                const std::size_t split = fitCharacters(begin, end);
                line(begin, split);
                begin = split;
            }
        }
    }
};

} // namespace

float measureText(std::string_view text, float fontSize) {
    Measurer m(text, fontSize);
    return m.width(0, text.size());
}

float lineHeight(float fontSize) {
    const SizedFont f = fontFor(fontSize);
    return static_cast<float>(TTF_FontLineSkip(f.font)) * f.factor;
}

TextLayout layoutText(std::string_view text, float fontSize, Vec2 size, bool wrap,
                      TextLabel::Align align, TextLabel::VerticalAlign verticalAlign) {
    TextLayout layout;
    layout.fontSize = fontSize;
    layout.lineHeight = lineHeight(fontSize);
    Measurer measure(text, fontSize);
    Breaker breaker{text, measure, wrap ? size.x : 0.0f, layout.lines};
    std::size_t begin = 0;
    while (true) {
        const std::size_t feed = text.find('\n', begin);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        // An empty paragraph still gives a line, so "a\n\nb" has three and an empty text has one.
        breaker.paragraph(begin, end);
        if (feed == std::string_view::npos) {
            break;
        }
        begin = feed + 1;
    }

    const float total = layout.lineHeight * static_cast<float>(layout.lines.size());
    // The upper edge of the first line. In a box 100 high, two lines of 30 start at 50 for top, 30
    // for middle and 10 for bottom, where the last line ends at 10 - 60 = -50.
    const float top = verticalAlign == TextLabel::VerticalAlign::Top      ? size.y / 2.0f
                      : verticalAlign == TextLabel::VerticalAlign::Middle ? total / 2.0f
                                                                          : total - size.y / 2.0f;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        Rect& box = layout.lines[i].box;
        box.h = layout.lineHeight;
        box.y = top - layout.lineHeight * static_cast<float>(i + 1);
        box.x = align == TextLabel::Align::Left     ? -size.x / 2.0f
                : align == TextLabel::Align::Center ? -box.w / 2.0f
                                                    : size.x / 2.0f - box.w;
    }
    return layout;
}

TextLayout layoutText(const TextLabel& label) {
    const Vec2 scale = label.transform().lossyScale();
    // A mirrored object has a negative scale; the absolute values keep the box and font size from
    // going negative. The font follows the vertical scale alone.
    const Vec2 size{label.size.x * std::fabs(scale.x), label.size.y * std::fabs(scale.y)};
    return layoutText(label.text, label.fontSize * std::fabs(scale.y), size, label.wrap,
                      label.align, label.verticalAlign);
}

} // namespace dw

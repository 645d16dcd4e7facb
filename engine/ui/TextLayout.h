#pragma once

#include "engine/render/Rect.h"
#include "engine/ui/TextLabel.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace dw {

/// One laid-out line: bytes [begin, begin + length) of the text, without the space or line feed
/// it was broken at, and the box it fills.
struct TextLine {
    std::size_t begin = 0;
    std::size_t length = 0;
    /// Canvas units, relative to the element's centre: x, y of the box's lower-left corner, its
    /// width (the measured text) and height (the font's line height).
    Rect box;
};

struct TextLayout {
    std::vector<TextLine> lines;
    /// Distance between baselines, canvas units.
    float lineHeight = 0.0f;
    /// The font size used, canvas units.
    float fontSize = 0.0f;
};

/// Width of `text` on one line at `fontSize` (canvas units), with DejaVu Sans.
float measureText(std::string_view text, float fontSize);
/// Height of one line at `fontSize`, canvas units.
float lineHeight(float fontSize);

/// Breaks `text` into lines no wider than `width` (canvas units; no limit when `wrap` is false):
/// at line feeds, at spaces, and inside a word only when the word alone is too wide, never within
/// a character. Lines are placed in a box of `size` centred on the origin by the alignments.
TextLayout layoutText(std::string_view text, float fontSize, Vec2 size, bool wrap,
                      TextLabel::Align align, TextLabel::VerticalAlign verticalAlign);
/// The label's text laid out in its rectangle; the world scale scales the size and the font.
TextLayout layoutText(const TextLabel& label);

} // namespace dw

#pragma once

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace dw {

struct Sprite;

/// A sprite's picture mapped onto four points of the target, in target pixels from the top-left
/// corner (y down). The corners are those of the picture's top-left, top-right, bottom-right
/// and bottom-left, so a mirrored sprite simply has its corners swapped. Without a sprite the quad
/// is filled with its colour.
struct Quad {
    const Sprite* sprite = nullptr;
    std::array<Vec2, 4> corners;
    Color color;
};

/// One line of text drawn from the top-left corner of its box (target pixels, y down); the box
/// is where the layout put the line.
struct TextRun {
    std::string text;
    /// Em height of the font, target pixels.
    int pixelSize = 0;
    Color color;
    Rect box;
};

/// One step of a frame's drawing, in order.
struct DrawCommand {
    enum class Kind {
        Clear, ///< fill `rect` with `color`, replacing what is there
        Clip,  ///< later drawing stays inside `rect`; an empty rect lifts the clip
        Quads, ///< quads [first, first + count), all from one texture
        Text,  ///< the text run `first`
    };
    Kind kind = Kind::Clear;
    /// Target pixels from the top-left corner.
    Rect rect;
    Color color;
    std::size_t first = 0;
    std::size_t count = 0;
};

/// Everything one frame draws, gathered before any of it reaches the target. Consecutive quads
/// that share a texture merge into one command, so a target can draw them in one call.
class DrawList {
public:
    void reset(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void clear(Rect rect, Color color);
    void clip(Rect rect);
    void quad(const Quad& q);
    void text(TextRun run);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<Quad>& quads() const { return quads_; }
    const std::vector<TextRun>& texts() const { return texts_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<DrawCommand> commands_;
    std::vector<Quad> quads_;
    std::vector<TextRun> texts_;
};

} // namespace dw

/*
 * Records drawing as an ordered list of commands, with quads and text runs kept in side vectors
 * that the commands point into by index. A quad joins a batch only when the very last command is
 * one, so a clear, clip or text in between starts a new batch and the drawing order holds.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Sprite.h"

namespace dw {

void DrawList::reset(int width, int height) {
    width_ = width;
    height_ = height;
    commands_.clear();
    quads_.clear();
    texts_.clear();
}

void DrawList::clear(Rect rect, Color color) {
    commands_.push_back({DrawCommand::Kind::Clear, rect, color});
}

void DrawList::clip(Rect rect) {
    commands_.push_back({DrawCommand::Kind::Clip, rect, {}});
}

void DrawList::quad(const Quad& q) {
    if (!commands_.empty() && commands_.back().kind == DrawCommand::Kind::Quads) {
        const Sprite* last = quads_.back().sprite;
        // Sprites of one atlas share the path's text, not its storage: compare the text.
        if (last == q.sprite || (last != nullptr && q.sprite != nullptr &&
                                 last->texturePath == q.sprite->texturePath)) {
            quads_.push_back(q);
            ++commands_.back().count;
            return;
        }
    }
    // Taken before the push, the size is the new quad's index: with 5 quads stored, the command
    // covers [5, 6).
    commands_.push_back({DrawCommand::Kind::Quads, {}, {}, quads_.size(), 1});
    quads_.push_back(q);
}

void DrawList::text(TextRun run) {
    commands_.push_back({DrawCommand::Kind::Text, run.box, run.color, texts_.size(), 1});
    texts_.push_back(std::move(run));
}

} // namespace dw

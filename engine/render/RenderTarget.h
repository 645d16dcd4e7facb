#pragma once

#include <filesystem>
#include <vector>

namespace dw {

class DrawList;

/// Where frames are drawn: the window's renderer, or nothing when only the draw lists are wanted.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    /// Drawable size in pixels.
    virtual void outputSize(int& width, int& height) const = 0;
    /// Draws a frame's list into the back buffer.
    virtual void draw(const DrawList& list) = 0;
    /// Writes the back buffer as a PNG; throws std::runtime_error naming the file when it cannot.
    virtual void savePng(const std::filesystem::path& file) = 0;
    /// Gets ready what drawing `lists` needs, for the frames to come, in place of what the last
    /// call got ready; a target that draws everything as fast the first time does nothing.
    virtual void prepare(const std::vector<DrawList>& lists) { static_cast<void>(lists); }
    /// Called before the first frame of a newly loaded scene is drawn: what only the scenes
    /// before it drew may be made over for it.
    virtual void sceneStarts() {}
    /// Shows the back buffer.
    virtual void present() = 0;
};

} // namespace dw

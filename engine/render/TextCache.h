#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace dw {

struct TextRun;

/// Rasterised lines of text, white, tinted when drawn: one texture per text and size, dropped
/// after a few seconds without being drawn. Glyphs come from the UI's font (DejaVu Sans, which
/// covers Latin, Cyrillic and Georgian), the one the layout measures with.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture for a run, made on first use; nullptr for a text with nothing to draw.
    /// Throws std::runtime_error when the font cannot be opened.
    const Entry* get(const TextRun& run);
    /// Ends a frame: texts not drawn for a while are freed.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
};

} // namespace dw

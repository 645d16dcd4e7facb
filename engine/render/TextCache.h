#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace dw {

struct TextRun;

/// Rasterised texts, white, tinted when drawn: one texture per text, size, wrap width and
/// alignment, dropped after a few seconds without being drawn. Glyphs come from DejaVu Sans
/// (DW_FONT_FILE), which covers Latin, Cyrillic and Georgian.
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
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::map<int, TTF_Font*> fonts_;
    std::uint64_t frame_ = 0;
};

} // namespace dw

#pragma once

// The renderer draws with the same fonts the layout measures; game code never includes this.
typedef struct _TTF_Font TTF_Font;

namespace dw {

/// DejaVu Sans (DW_FONT_FILE) with an em height of `pixelSize` pixels (at least 1), opened on
/// first use and kept; SDL_ttf starts on demand. Throws std::runtime_error naming the file when
/// it cannot be opened.
TTF_Font* uiFont(int pixelSize);

} // namespace dw

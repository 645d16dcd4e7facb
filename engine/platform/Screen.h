#pragma once

namespace dw {

/// The size of the screen the game is drawn on, pixels.
struct ScreenSize {
    int width = 1280;
    int height = 720;
    bool operator==(const ScreenSize&) const = default;
};

/// The window's drawable size (1280 x 720 when there is no window).
ScreenSize screenSize();
/// The window and the renderer keep it current; tests set it. Sizes below 1 become 1.
void setScreenSize(int width, int height);

} // namespace dw

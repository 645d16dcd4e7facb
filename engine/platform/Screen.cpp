#include "engine/platform/Screen.h"

#include <algorithm>

namespace dw {

namespace {
ScreenSize g_screen;
} // namespace

ScreenSize screenSize() {
    return g_screen;
}

void setScreenSize(int width, int height) {
    // A minimised window reports 0: keep divisions by the size safe.
    g_screen = {std::max(1, width), std::max(1, height)};
}

} // namespace dw

/*
 * Brings loaded or edited numbers into range, field by field, on a copy; switches and key bindings
 * pass through unchanged.
 */
#include "engine/core/Settings.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

// std::clamp would let NaN through, since its comparisons are false; infinities also take the
// fallback.
float within(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

} // namespace

Settings Settings::clamped() const {
    const Settings d;
    Settings s = *this;
    s.musicVolume = within(musicVolume, 0.0f, 1.0f, d.musicVolume);
    s.effectsVolume = within(effectsVolume, 0.0f, 1.0f, d.effectsVolume);
    s.touchSize = within(touchSize, kMinTouchSize, kMaxTouchSize, d.touchSize);
    s.touchOpacity = within(touchOpacity, kMinTouchOpacity, 1.0f, d.touchOpacity);
    const int speed = std::clamp(gameSpeed, kMinGameSpeed, 100);
    // Rounds to the nearest step, halves up: 84 gives 80, 85 gives 90.
    s.gameSpeed = (speed + kGameSpeedStep / 2) / kGameSpeedStep * kGameSpeedStep;
    return s;
}

} // namespace dw

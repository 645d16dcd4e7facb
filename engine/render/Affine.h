#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace dw {

/// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). The renderer composes these down the
/// object tree once a frame instead of walking up to the root for every sprite.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `inner` (inner first).
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    /// The local map of a transform: scale, then rotate, then move.
    static Affine local(const Transform& t) {
        const float rad = t.localRotation() * std::numbers::pi_v<float> / 180.0f;
        const float cs = rad == 0.0f ? 1.0f : std::cos(rad);
        const float sn = rad == 0.0f ? 0.0f : std::sin(rad);
        const Vec2 s = t.localScale();
        const Vec3 p = t.localPosition();
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
    }
};

} // namespace dw

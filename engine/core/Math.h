#pragma once

#include <cmath>

namespace dw {

/// A 2D vector of 32-bit floats (world units unless a field says pixels).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
};

/// A 3D vector; z orders drawing only, logic works in the plane.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vec3&) const = default;
};

/// A waypoint counts as reached closer than this (world units).
inline constexpr float kArrivalRadius = 5.0f;

/// One step from `current` towards `target` of at most `maxDelta`; lands exactly on the target
/// when it is that close. The result lies in the plane (z = 0).
inline Vec3 moveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 d = target - current;
    const float sqr = d.sqrMagnitude();
    if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) {
        return Vec3(target);
    }
    const float len = std::sqrt(sqr);
    return Vec3(current + d / len * maxDelta);
}

/// True when `position` is within the arrival radius of `waypoint` (planar distance).
inline bool hasArrived(Vec2 position, Vec2 waypoint) {
    return (waypoint - position).magnitude() < kArrivalRadius;
}

} // namespace dw

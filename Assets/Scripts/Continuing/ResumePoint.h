#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace dw {
class BoxCollider2D;
class Object;
class Scene;
} // namespace dw

/// Where a saved game may put the heroine back. A saved position is where she stood (her own
/// position, not her collider's centre); she comes back 20 units above it, as from a restart.
namespace ResumePoint {

/// How far above the saved point she is put back.
inline constexpr float kAbove = 20.0f;

/// No resume point: a level end records the next level without one, so that level starts where
/// a level starts.
bool isUnset(dw::Vec2 at);

/// The area the scene's tile maps cover (the union of its tile layers), or nothing for a scene
/// without a map.
struct Area {
    dw::Vec2 min;
    dw::Vec2 max;
};
std::optional<Area> levelArea(const dw::Scene& scene);

/// True when her box (`box`, moved so that her position is `at`) overlaps a solid collider of
/// the ground or default layers other than her own.
bool insideSolid(const dw::BoxCollider2D& box, dw::Vec2 at);

/// True when the heroine can be put back at `at`: a finite point inside the level's map (or,
/// in a scene without one, within a million units), where her box does not stand in rock.
bool canResumeAt(const dw::Object& heroine, dw::Vec2 at);

/// Where the level starts: the point of its first checkpoint, or, in a level without one, the
/// point the scene places her at.
dw::Vec2 levelStart(const dw::Object& heroine);

} // namespace ResumePoint

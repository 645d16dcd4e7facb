#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace dw {

class Object;

/// Position, scale and z rotation of an object relative to its parent, and the object tree.
/// World values are computed through the parents on each call.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return owner_; }

    /// Position relative to the parent, world units.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    /// Position in the world, world units.
    Vec3 position() const;
    void setPosition(Vec3 p);
    /// Scale relative to the parent (1 = unscaled).
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);
    /// Scale in the world: the product of the scales up the tree.
    Vec2 lossyScale() const;
    /// Rotation about z relative to the parent, degrees counter-clockwise.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    /// Rotation about z in the world, degrees.
    float rotation() const;

    /// Maps a point from this transform's local space into the world.
    Vec2 transformPoint(Vec2 local) const;
    /// Maps a world point into this transform's local space.
    Vec2 inverseTransformPoint(Vec2 world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; keeps the world position (and scale) unless `keepWorld` is false.
    /// nullptr makes the object a root of its scene.
    void setParent(Transform* parent, bool keepWorld = true);
    void detach() { setParent(nullptr); }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The child at `index` in order, or nullptr when out of range.
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// True when `t` is this transform or one of its ancestors.
    bool isChildOf(const Transform& t) const;

    /// Grows whenever code sets the transform of this object or of an ancestor, or re-parents
    /// one of them; physics uses it to tell a teleport from its own write-back.
    std::uint64_t moveStamp() const { return moveStamp_; }
    /// Writes a world position without counting it as a move by code (physics write-back).
    void setPositionSilently(Vec3 p);
    /// Writes a world rotation (degrees) without counting it as a move by code.
    void setRotationSilently(float degrees);

private:
    friend class Object;
    friend class Scene;
    friend class SceneManager;
    void touch();
    /// Gives this transform and its subtree the stamp of a move.
    void spreadStamp(std::uint64_t stamp);

    Object& owner_;
    Vec3 localPosition_;
    Vec2 localScale_{1.0f, 1.0f};
    float localRotation_ = 0.0f;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    /// The stamp of the last move of this transform or an ancestor, given to the subtree as it
    /// happens, so reading it needs no walk up the parents.
    std::uint64_t moveStamp_ = 0;
};

} // namespace dw

/*
 * Stores only values relative to the parent and derives world values by recursion up the tree.
 * World setters convert into the parent's space first, so the parents must already be in place.
 * The ordinary setters end in touch(), which stamps the whole subtree; the silent ones leave the
 * stamps alone. Re-parenting ties these together with the scene's root list and the object's
 * active state.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace dw {

namespace {
// Stamps come from one counter, so a stamp taken after any move is larger than every stamp
// before it: a move, or a re-parenting, gives the whole subtree a stamp none of it had.
std::uint64_t g_lastStamp = 0;

Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}

Vec3 Transform::position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    const Vec2 xy = parent_->transformPoint(localPosition_.xy());
    // Depth only adds up the tree; scale and rotation leave z alone.
    return {xy.x, xy.y, parent_->position().z + localPosition_.z};
}

void Transform::setPosition(Vec3 p) {
    setPositionSilently(p);
    touch();
}

void Transform::setPositionSilently(Vec3 p) {
    if (parent_ == nullptr) {
        localPosition_ = p;
        return;
    }
    const Vec2 xy = parent_->inverseTransformPoint(p.xy());
    localPosition_ = {xy.x, xy.y, p.z - parent_->position().z};
}

void Transform::setLocalScale(Vec2 s) {
    localScale_ = s;
    touch();
}

// Multiplies per axis and ignores rotation, so it is not exact under a rotated, unevenly scaled
// parent.
Vec2 Transform::lossyScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    const Vec2 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touch();
}

float Transform::rotation() const {
    return parent_ == nullptr ? localRotation_ : parent_->rotation() + localRotation_;
}

// Scales, rotates, then translates: (1, 0) at scale 2, turned 90 degrees and placed at (3, 0),
// lands at about (3, 2).
Vec2 Transform::transformPoint(Vec2 local) const {
    const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    const Vec2 inParent = localPosition_.xy() + rotate(scaled, localRotation_);
    return parent_ == nullptr ? inParent : parent_->transformPoint(inParent);
}

// Undoes the outermost parent first, then this transform's steps in reverse. An axis of zero scale
// has no inverse and yields 0.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    const Vec2 inParent = parent_ == nullptr ? world : parent_->inverseTransformPoint(world);
    const Vec2 r = rotate(inParent - localPosition_.xy(), -localRotation_);
    return {localScale_.x != 0.0f ? r.x / localScale_.x : 0.0f,
            localScale_.y != 0.0f ? r.y / localScale_.y : 0.0f};
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

bool Transform::isChildOf(const Transform& t) const {
    for (const Transform* p = this; p != nullptr; p = p->parent_) {
        if (p == &t) {
            return true;
        }
    }
    return false;
}

void Transform::touch() {
    spreadStamp(++g_lastStamp);
}

void Transform::spreadStamp(std::uint64_t stamp) {
    moveStamp_ = stamp;
    for (Transform* c : children_) {
        c->spreadStamp(stamp);
    }
}

void Transform::setRotationSilently(float degrees) {
    localRotation_ = parent_ == nullptr ? degrees : degrees - parent_->rotation();
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) {
        return;
    }
    // isChildOf counts the transform itself, so parenting to itself throws too, before anything
    // has changed.
    if (parent != nullptr && parent->isChildOf(*this)) {
        throw std::logic_error("cannot parent '" + owner_.name() + "' under its own descendant");
    }
    // World values and the active state depend on the parent chain, so they are read before it
    // changes.
    const Vec3 worldPos = position();
    const Vec2 worldScale = lossyScale();
    const float worldRot = rotation();
    const bool wasActive = owner_.activeInHierarchy();

    // A transform is listed either among its parent's children or in its scene's roots; leaving
    // one list comes before joining the other.
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    } else {
        owner_.scene().removeRoot(owner_);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        if (&parent_->owner_.scene() != &owner_.scene()) {
            owner_.moveToScene(parent_->owner_.scene());
        }
    } else {
        owner_.scene().addRoot(owner_);
    }

    if (keepWorld) {
        // Solves for the local values that give the old world ones: world scale 2 under a parent
        // of 4 becomes 0.5. Under a zero parent scale the world scale is stored as it is.
        const Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1.0f, 1.0f};
        localScale_ = {ps.x != 0.0f ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0.0f ? worldScale.y / ps.y : worldScale.y};
        localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
        setPositionSilently(worldPos);
    }
    // Stamps the subtree even when the world position was kept, so a re-parenting always counts as
    // a move.
    touch();
    Object::treeChanged();
    owner_.refreshActiveInHierarchy();
    owner_.hierarchyActiveChanged(wasActive);
}

} // namespace dw

/*
 * Moves a camera's object after its target with damping that does not depend on the frame rate.
 * Enabling registers it with the CameraRig, which calls track once per frame until disabling
 * removes it. Each call finds the spot that frames the target, closes part of the gap beyond the
 * dead zone, applies the edge margin and then writes the position.
 */
#include "engine/camera/FollowCamera.h"

#include "engine/camera/CameraRig.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace dw {

namespace {

/// Share of a gap closed in `dt` seconds by a damping of `seconds` (99% in `seconds`).
float dampShare(float seconds, float dt) {
    if (seconds <= 0.0f) {
        return 1.0f;
    }
    // The part of the gap that remains multiplies over steps: with seconds 1, two steps of 0.5
    // leave 0.1 * 0.1 = 0.01, the same as one step of 1.
    return 1.0f - std::pow(0.01f, dt / seconds);
}

/// The part of a gap that lies outside a dead zone of half-size `half`.
float beyondDeadZone(float gap, float half) {
    // Measured from the zone's edge, so following sets in without a jump: with half 20, a gap of
    // 30 gives 10 and -30 gives -10.
    if (gap > half) {
        return gap - half;
    }
    if (gap < -half) {
        return gap + half;
    }
    return 0.0f;
}

} // namespace

void FollowCamera::reflect(TypeBuilder<FollowCamera>& t) {
    t.field("follow", &FollowCamera::follow_)
        .field("orthographicSize", &FollowCamera::orthographicSize)
        .field("screenX", &FollowCamera::screenX)
        .field("screenY", &FollowCamera::screenY)
        .field("xDamping", &FollowCamera::xDamping)
        .field("yDamping", &FollowCamera::yDamping)
        .field("deadZoneWidth", &FollowCamera::deadZoneWidth)
        .field("deadZoneHeight", &FollowCamera::deadZoneHeight)
        .field("edgeMargin", &FollowCamera::edgeMargin)
        .field("aspect", &FollowCamera::aspect)
        .field("cutDistance", &FollowCamera::cutDistance)
        .check(&FollowCamera::checkFields);
}

// The range tests are negated requirements so that NaN, which fails every comparison, is rejected
// too.
void FollowCamera::checkFields() const {
    auto bad = [this](const char* field, const char* rule, float v) {
        throw std::invalid_argument("FollowCamera on '" + object().name() + "': " + field +
                                    " must be " + rule + ", got " + std::to_string(v));
    };
    if (!(orthographicSize > 0.0f)) {
        bad("orthographicSize", "above 0", orthographicSize);
    }
    if (!(aspect > 0.0f)) {
        bad("aspect", "above 0", aspect);
    }
    if (!(xDamping >= 0.0f)) {
        bad("xDamping", "0 or more", xDamping);
    }
    if (!(yDamping >= 0.0f)) {
        bad("yDamping", "0 or more", yDamping);
    }
    if (!(deadZoneWidth >= 0.0f && deadZoneWidth <= 1.0f)) {
        bad("deadZoneWidth", "0 to 1", deadZoneWidth);
    }
    if (!(deadZoneHeight >= 0.0f && deadZoneHeight <= 1.0f)) {
        bad("deadZoneHeight", "0 to 1", deadZoneHeight);
    }
    // Above 0.5 the reach in track would be negative, giving std::clamp a lower bound above its
    // upper one.
    if (!(edgeMargin >= 0.0f && edgeMargin <= 0.5f)) {
        bad("edgeMargin", "0 to 0.5", edgeMargin);
    }
    if (!(cutDistance >= 0.0f)) {
        bad("cutDistance", "0 or more", cutDistance);
    }
    if (!std::isfinite(screenX) || !std::isfinite(screenY)) {
        bad(std::isfinite(screenX) ? "screenY" : "screenX", "a number", 0.0f);
    }
}

void FollowCamera::Awake() {
    checkFields();
}

void FollowCamera::OnEnable() {
    rig_ = &cameraRig();
    rig_->add(*this);
    // Makes the next tracked frame snap to the target, so a camera switched back on does not glide
    // from its old place.
    placed_ = false;
}

void FollowCamera::OnDisable() {
    // Not through engine(): this also runs while an engine is torn down.
    if (rig_ != nullptr) {
        rig_->remove(*this);
    }
}

void FollowCamera::track(float dt) {
    checkFields();
    if (const Object* target = follow()) {
        const float halfHeight = orthographicSize;
        const float halfWidth = orthographicSize * aspect;
        // Screen y grows downward and world y upward, hence the opposite signs below: screenY 0.9
        // with half height 500 puts the camera 400 above the target.
        const Vec2 t = target->transform().position().xy();
        // Where the camera would stand to show the target exactly at the screen point.
        const Vec2 framed{t.x - (screenX - 0.5f) * 2.0f * halfWidth,
                          t.y + (screenY - 0.5f) * 2.0f * halfHeight};
        const Vec3 p = transform().position();
        Vec2 next = framed;
        // After setFollow picks another target the references differ, so a switch glides however
        // far apart the two stand.
        const bool jumped = cutDistance > 0.0f && lastFollow_ == follow_ &&
                            (t - lastTarget_).sqrMagnitude() > cutDistance * cutDistance;
        lastFollow_ = follow_;
        lastTarget_ = t;
        if (placed_ && !jumped) {
            const Vec2 gap = framed - p.xy();
            next.x =
                p.x + beyondDeadZone(gap.x, deadZoneWidth * halfWidth) * dampShare(xDamping, dt);
            next.y =
                p.y + beyondDeadZone(gap.y, deadZoneHeight * halfHeight) * dampShare(yDamping, dt);
        }
        if (edgeMargin > 0.0f) {
            // A fast fall (or a screen point near an edge with its dead zone) would otherwise
            // carry the target off the screen before the damping catches up.
            const float reachX = (0.5f - edgeMargin) * 2.0f * halfWidth;
            // With margin 0.1 and half height 500 this is 400. The clamp comes after damping and
            // cuts, so it overrides both.
            const float reachY = (0.5f - edgeMargin) * 2.0f * halfHeight;
            next.x = std::clamp(next.x, t.x - reachX, t.x + reachX);
            next.y = std::clamp(next.y, t.y - reachY, t.y + reachY);
        }
        placed_ = true;
        transform().setPosition({next.x, next.y, p.z});
    }
    if (Camera* camera = getComponent<Camera>()) {
        camera->orthographicSize = orthographicSize;
    }
}

} // namespace dw

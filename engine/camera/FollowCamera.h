#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {

class CameraRig;

/// A camera rig that keeps a target object at a chosen point of the screen. Each frame, after
/// physics, it moves its own object towards the place from which the target shows at
/// (`screenX`, `screenY`), damped per axis, and hands `orthographicSize` to a Camera on the same
/// object when there is one. It places itself without damping in its first frame with a target.
class FollowCamera : public Component {
public:
    /// Half the visible height, world units.
    float orthographicSize = 500.0f;
    /// Where the target is kept, fractions of the screen: `screenX` from the left edge,
    /// `screenY` from the top edge (0.9 keeps the target low, with room to see above); 0.5 is
    /// the centre.
    float screenX = 0.5f;
    float screenY = 0.5f;
    /// Seconds the camera takes to close 99% of a gap on each axis; 0 follows at once.
    float xDamping = 1.0f;
    float yDamping = 1.0f;
    /// A box centred on the screen point, fractions of the screen's width and height, in which
    /// the target moves without the camera following; 0 for none.
    float deadZoneWidth = 0.0f;
    float deadZoneHeight = 0.0f;
    /// However the dead zone and the damping lag, the target stays at least this far inside
    /// every edge of the screen (a fraction of its width and height, 0 to 0.5); 0 lets it go.
    float edgeMargin = 0.0f;
    /// Width over height of the view; the game is drawn at 16:9.
    float aspect = 16.0f / 9.0f;
    /// World units: a target that jumps farther than this between two frames (a door, a
    /// restart) is cut to at once instead of glided after, so it never leaves the screen;
    /// 0 never cuts. Switching the target glides whatever the distance.
    float cutDistance = 0.0f;

    /// The object followed, or nullptr (none set, or removed).
    Object* follow() const { return follow_.get(); }
    /// Switches the target (as ducking does); the camera glides to it with its damping.
    void setFollow(Object* target) { follow_ = target ? target->ref() : ObjectRef(); }

    /// One frame of following, `dt` seconds; the rig calls it.
    void track(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<FollowCamera>& t);

private:
    void checkFields() const;

    ObjectRef follow_;
    CameraRig* rig_ = nullptr;
    bool placed_ = false;
    /// The target followed in the last frame and where it stood then.
    ObjectRef lastFollow_;
    Vec2 lastTarget_;
};

} // namespace dw

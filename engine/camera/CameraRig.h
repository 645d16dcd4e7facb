#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"

#include <vector>

namespace dw {

class FollowCamera;

/// One screen shake: starts at `strength`, fades to nothing in `decay` seconds.
struct Impulse {
    /// Largest offset, world units.
    float strength = 0.0f;
    /// Seconds until it has faded out.
    float decay = 0.0f;
    /// Shakes per second.
    float frequency = 0.0f;
    /// Game time at which it started, seconds.
    double start = 0.0;

    /// The impulse's offset `age` seconds after its start, world units; zero from `decay` on.
    Vec2 offsetAt(double age) const;
};

/// Runs the follow cameras after physics and sums the running screen shakes. The follow
/// position stays unshaken, so the shake never feeds back into the damping: the rig hands
/// `shakeOffset()` to the main camera (`Camera::shake`), which the renderer adds when it draws.
class CameraRig : public System {
public:
    FramePhase phase() const override { return FramePhase::Camera; }
    void step(Engine& engine) override;
    /// Shakes end with their scene.
    void sceneUnloading(Scene&) override { impulses_.clear(); }

    /// Sum of the offsets of every running impulse at this frame, world units.
    Vec2 shakeOffset() const { return shake_; }
    /// Adds a shake to those running.
    void addImpulse(const Impulse& impulse) { impulses_.push_back(impulse); }
    /// Shakes that have not faded out yet.
    std::size_t runningImpulses() const { return impulses_.size(); }

    /// Follow cameras register while they are enabled; the rig moves them in that order.
    void add(FollowCamera& camera);
    void remove(FollowCamera& camera);

private:
    std::vector<FollowCamera*> cameras_;
    std::vector<Impulse> impulses_;
    Vec2 shake_;
};

/// The current engine's camera rig; installed on first use (it is alone in its phase).
CameraRig& cameraRig();

/// The summed screen shake of the current engine, world units: add it to the drawn camera
/// position.
Vec2 cameraShakeOffset();

} // namespace dw

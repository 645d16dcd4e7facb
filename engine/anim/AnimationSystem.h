#pragma once

#include "engine/core/System.h"

#include <vector>

namespace dw {

class Animator;

/// Advances every enabled animator once a frame, in the order they were enabled; clip events
/// fire from here.
class AnimationSystem : public System {
public:
    FramePhase phase() const override { return FramePhase::Animation; }
    void step(Engine& engine) override;

    /// Animators join while enabled on an active object.
    void add(Animator& animator);
    void remove(Animator& animator);
    std::size_t animatorCount() const { return animators_.size(); }

private:
    std::vector<Animator*> animators_;
    std::vector<Animator*> stepping_;
};

} // namespace dw

#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace dw {

void AnimationSystem::add(Animator& animator) {
    animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    std::erase(animators_, &animator);
}

void AnimationSystem::step(Engine& engine) {
    // Events may switch animators on and off; those switched off during the step sit it out.
    // Removed objects stay in memory until the end of the frame, so the pointers hold.
    stepping_ = animators_;
    const float dt = engine.time().deltaTime();
    for (Animator* a : stepping_) {
        if (a->isActiveAndEnabled()) {
            a->advance(dt);
        }
    }
}

} // namespace dw

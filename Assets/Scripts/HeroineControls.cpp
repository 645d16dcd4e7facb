/*
 * Holds the bodies of the heroine's movement templates, which vary only in the type of her speed.
 * Start attaches the step helper, through which Land and showDuck later pick a left or right pose.
 */
#include "HeroineControls.h"

#include "ControlInput.h"
#include "ManageData.h"
#include "MobileControls.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"

using namespace ControlInput;

template <class Speed> void HeroineMovement<Speed>::Start() {
    jumpButtonGracePeriod = 0.0f;
    _steps.attach(*this, jumpableGround, 0.1f);
    _mobileControls = getComponent<MobileControls>();
    state = 1;
}

// The helper's land call stands first in the condition because it must run for touch play too;
// usingKeyboard decides only whether the landing pose is shown.
template <class Speed> void HeroineMovement<Speed>::Land() {
    if (_steps.land(lookingL, state) && usingKeyboard) {
        _steps.show(
            HeroineSteps::byFacing(lookingL, HeroineSteps::kLandingL, HeroineSteps::kLandingR));
    }
}

template <class Speed> void HeroineMovement<Speed>::showDuck() const {
    _steps.show(HeroineSteps::byFacing(lookingL, HeroineSteps::kDuckL, HeroineSteps::kDuckR));
}

// Without a camera set, the call does nothing.
template <class Speed> void HeroineMovement<Speed>::follow(dw::Object* target) {
    if (camera) {
        camera->setFollow(target);
    }
}

template <class Speed> void HeroineMovement<Speed>::PlayJumpSound() {
    playOneOf(jumpSnd, jumpSnd2);
}

template <class Speed> void HeroineMovement<Speed>::FootstepSound() {
    playOneOf(footstepSnd1, footstepSnd2, footstepSnd3);
}

template <class Speed> void HeroineMovement<Speed>::LandSound() {
    play(landSnd);
}

template <class Speed> void HeroineTouchDriver<Speed>::UndoLandingStuff() {
    undoLanding(_landTimer, getComponent<dw::Animator>());
}

// The bodies are out of other files' sight, so a further speed type needs its own instantiation
// here or it will not link.
template class HeroineMovement<float>;
template class HeroineMovement<std::int32_t>;
template class HeroineTouchDriver<float>;
template class HeroineTouchDriver<std::int32_t>;

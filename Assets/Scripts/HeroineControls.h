#pragma once

#include "HeroineSteps.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>

namespace dw {
class AudioSource;
class FollowCamera;
} // namespace dw

class JoystickBehaviour;
class JumpButton;
class ManageData;
class MobileControls;

/// What both keyboard movements of the heroine (`PlayerMovement`, `PlayerMovementNew`) carry:
/// the scene fields, the facing, the mode, the landing and the sounds. `Speed` is the type of
/// `movespeed`, a float in one and an integer factor in the other.
template <class Speed> class HeroineMovement : public dw::Component {
public:
    dw::LayerMask jumpableGround;
    Speed movespeed = 0;
    float jumpforce = 0.0f;
    float jumpButtonGracePeriod = 0.0f;
    dw::ComponentRef<dw::FollowCamera> camera;
    /// What the camera follows while she ducks (a child placed lower, to look down).
    dw::ObjectRef duck;
    dw::ComponentRef<dw::AudioSource> footstepSnd1, footstepSnd2, footstepSnd3;
    dw::ComponentRef<dw::AudioSource> jumpSnd, jumpSnd2;
    dw::ComponentRef<dw::AudioSource> landSnd;

    bool lookingR = true;
    bool lookingL = false;
    /// The animation value chosen last (see the table in docs/player.md).
    std::int32_t state = 1;
    /// Keyboard mode; false while the touch controls drive her.
    bool usingKeyboard = true;

    static constexpr int State = dw::Animator::stringToHash("state");

    void Start() override;

    /// A jump or fall ends; in keyboard mode the animator shows the landing value.
    void Land();
    void PlayJumpSound();
    /// Called by the run animation when a foot touches the ground.
    void FootstepSound();
    /// Called by the landing animation.
    void LandSound();

protected:
    /// The scene fields and the sound operations, by the same names in both.
    template <class T> static void reflectFields(dw::TypeBuilder<T>& t);
    void showDuck() const;
    /// The camera's follow target (she ducks: the `duck` object; she stands: herself).
    void follow(dw::Object* target);

    HeroineSteps _steps;
    dw::ComponentRef<ManageData> _manageData;
    dw::ComponentRef<MobileControls> _mobileControls;
};

/// What both touch drivers (`MobileControls`, `MobileControlsNew`) carry: the scene fields and
/// the landing animation's event.
template <class Speed> class HeroineTouchDriver : public dw::Component {
public:
    Speed movespeed = 0;
    dw::LayerMask jumpableGround;
    float jumpforce = 0.0f;
    dw::ComponentRef<dw::FollowCamera> camera;
    dw::ObjectRef duck;
    /// Facing in touch mode; both false until the joystick first turns her.
    bool lookingLmb = false;
    bool lookingRmb = false;
    dw::ComponentRef<JoystickBehaviour> joystickBehaviour;
    dw::ComponentRef<JumpButton> jumpButton;
    float jumpButtonGracePeriod = 0.0f;

    static constexpr int State = dw::Animator::stringToHash("state");
    static constexpr int LandNow = dw::Animator::stringToHash("land NOW");

    /// Called by the landing animation: the land timer off and "land NOW" cleared.
    void UndoLandingStuff();

protected:
    /// The scene fields and the operations "Jump" and "UndoLandingStuff".
    template <class T> static void reflectFields(dw::TypeBuilder<T>& t);

    dw::ComponentRef<ManageData> _manageData;
    /// Game time the land timer started at; -5 is off.
    float _landTimer = 0.0f;
};

namespace HeroineReflect {
/// A base class's field as a field of `T`, for `TypeBuilder<T>::field`.
template <class T, class B, class M> M T::*own(M B::*member) {
    return member;
}
} // namespace HeroineReflect

template <class Speed>
template <class T>
void HeroineMovement<Speed>::reflectFields(dw::TypeBuilder<T>& t) {
    using HeroineReflect::own;
    t.field("jumpableGround", own<T>(&T::jumpableGround))
        .field("movespeed", own<T>(&T::movespeed))
        .field("jumpforce", own<T>(&T::jumpforce))
        .field("jumpButtonGracePeriod", own<T>(&T::jumpButtonGracePeriod))
        .field("camera", own<T>(&T::camera))
        .field("duck", own<T>(&T::duck))
        .field("footstepSnd1", own<T>(&T::footstepSnd1))
        .field("footstepSnd2", own<T>(&T::footstepSnd2))
        .field("footstepSnd3", own<T>(&T::footstepSnd3))
        .field("jumpSnd", own<T>(&T::jumpSnd))
        .field("jumpSnd2", own<T>(&T::jumpSnd2))
        .field("landSnd", own<T>(&T::landSnd))
        .field("lookingR", own<T>(&T::lookingR))
        .field("lookingL", own<T>(&T::lookingL))
        .field("state", own<T>(&T::state))
        .field("usingKeyboard", own<T>(&T::usingKeyboard))
        .field("_manageData", own<T>(&T::_manageData))
        .op("PlayJumpSound", &T::PlayJumpSound)
        .op("FootstepSound", &T::FootstepSound)
        .op("LandSound", &T::LandSound);
}

template <class Speed>
template <class T>
void HeroineTouchDriver<Speed>::reflectFields(dw::TypeBuilder<T>& t) {
    using HeroineReflect::own;
    t.field("movespeed", own<T>(&T::movespeed))
        .field("jumpableGround", own<T>(&T::jumpableGround))
        .field("jumpforce", own<T>(&T::jumpforce))
        .field("camera", own<T>(&T::camera))
        .field("duck", own<T>(&T::duck))
        .field("lookingLmb", own<T>(&T::lookingLmb))
        .field("lookingRmb", own<T>(&T::lookingRmb))
        .field("joystickBehaviour", own<T>(&T::joystickBehaviour))
        .field("jumpButton", own<T>(&T::jumpButton))
        .field("jumpButtonGracePeriod", own<T>(&T::jumpButtonGracePeriod))
        .field("_manageData", own<T>(&T::_manageData))
        .op("Jump", &T::Jump)
        .op("UndoLandingStuff", &T::UndoLandingStuff);
}

extern template class HeroineMovement<float>;
extern template class HeroineMovement<std::int32_t>;
extern template class HeroineTouchDriver<float>;
extern template class HeroineTouchDriver<std::int32_t>;

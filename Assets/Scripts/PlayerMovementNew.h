#pragma once

#include "HeroineControls.h"

#include "engine/reflect/TypeRegistry.h"

#include <cstdint>

class JoystickBehaviour;
class JumpButton;

/// A self-contained movement for the heroine that reads the keyboard and the on-screen joystick
/// and jump button itself, through small public steps that `MobileControlsNew` calls as well.
/// Same rules and animation values as `PlayerMovement`; it leaves the saved facing alone. Its
/// `movespeed` is a factor: world units per second per axis unit (keyboard) or per pixel of
/// joystick offset (touch, where the touch step sets it to 0 or 8).
class PlayerMovementNew : public HeroineMovement<std::int32_t> {
public:
    dw::ComponentRef<JoystickBehaviour> joystickBehaviour;
    dw::ComponentRef<JumpButton> jumpButton;

    void Start() override;
    void Update() override;

    void ProcessKeyboardInput();
    void ProcessMobileInput();
    /// Runs at `mspeed` × `direction`, the rightward speed capped at 500.
    void SetVelocity2(float direction, std::int32_t mspeed);
    void RunLeft();
    void RunRight();
    void StartDucking();
    void StopDucking();
    /// Sets off upwards at 600; callers follow it with Accelerate.
    void Jump();
    void Accelerate();

    static void reflect(dw::TypeBuilder<PlayerMovementNew>& t);

private:
    void StopJumping();
    void UpdateAnimation();

    /// The scene's keyboard factor, which the touch step writes over, and whether it has.
    std::int32_t _keyboardSpeed = 0;
    bool _speedIsTouch = false;
};

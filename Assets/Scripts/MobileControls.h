#pragma once

#include "HeroineControls.h"

#include "engine/reflect/TypeRegistry.h"

#include <cstdint>

class PlayerMovement;

/// The heroine's touch control, beside `PlayerMovement` on her object: runs her from the
/// joystick's offset, ducks when it is pulled down, lifts her while the jump button is held, and
/// picks her animation value in touch mode (also into `PlayerMovement.state`). A touch switches
/// `PlayerMovement` to touch mode (see docs/player.md for the way back). Its `movespeed` is the
/// speed factor per pixel of joystick offset; the start step sets 8.
class MobileControls : public HeroineTouchDriver<float> {
public:
    void Start() override;
    void Update() override;

    /// Bound to the jump button's press.
    void Jump();

    static void reflect(dw::TypeBuilder<MobileControls>& t);

private:
    void Land();
    void UpdateAnimation();
    void follow(dw::Object* target);

    HeroineSteps _steps;
    dw::ComponentRef<PlayerMovement> _playerMovement;
    std::int32_t _state = 1;
};

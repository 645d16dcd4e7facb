#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

class DialogManager;

/// Sits on the screen fade. The fade animation's events call its two operations: in "Level 7"
/// the dialogue starts the fade half-way through and the fade hands the box back to it.
class CameraFade : public dw::Component {
public:
    /// Lets the dialogue show its text after the fade.
    void SetTextAfterFade();
    /// Ends the "Level 7" fade; elsewhere the fade runs as its animation says.
    void StopFade();

    void Start() override;

    static void reflect(dw::TypeBuilder<CameraFade>& t);

private:
    dw::ComponentRef<dw::Animator> _animator;
    dw::ComponentRef<DialogManager> _dialogManager;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// The on-screen jump button: held while a finger is down on it. The button's pointer down and up
/// events call the two operations. The left-handed layout puts it on the other side.
class JumpButton : public dw::Component {
public:
    bool buttonPressed = false;

    void Start() override;
    void Update() override;

    void OnPointerDown();
    void OnPointerUp();

    static void reflect(dw::TypeBuilder<JumpButton>& t);

private:
    bool _mirrored = false;
};

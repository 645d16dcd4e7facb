#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace dw {

/// An orthographic camera looking down -z at its object's position.
class Camera : public Component {
public:
    /// Half the visible height, world units.
    float orthographicSize = 500.0f;
    /// Part of the screen drawn into, fractions (0..1) from the bottom-left.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    /// The camera the game is seen through: the first enabled one tagged "MainCamera".
    static Camera* main();

    static void reflect(TypeBuilder<Camera>& t);
};

} // namespace dw

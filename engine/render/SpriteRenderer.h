#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

#include <string>

namespace dw {

/// Draws a sprite at its object's transform, sorted by sorting layer, then order in layer.
class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    bool flipX = false;
    Color color;
    /// A name from the project's sorting layers ("Default", "Rohre", ...).
    std::string sortingLayer = "Default";
    int orderInLayer = 0;

    static void reflect(TypeBuilder<SpriteRenderer>& t);
};

} // namespace dw

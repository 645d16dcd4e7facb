#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace dw {

/// Draws a sprite at its object's transform (position, z rotation, scale), sorted by sorting
/// layer, then order in layer, then scene order. Disabled, or without a sprite, it draws nothing.
class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    /// Mirrors the sprite about its pivot's vertical line.
    bool flipX = false;
    /// Multiplies the sprite's colours and alpha.
    Color color;
    /// A name from the project's sorting layers ("Default", "Rohre", ...).
    SortingLayerName sortingLayer;
    /// Higher draws later (in front) within the sorting layer.
    int orderInLayer = 0;

    static void reflect(TypeBuilder<SpriteRenderer>& t);
};

} // namespace dw

/*
 * Ties each field the class declares to a data name; changing a string here breaks data that uses
 * it.
 */
#include "engine/render/SpriteRenderer.h"

namespace dw {

void SpriteRenderer::reflect(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("flipX", &SpriteRenderer::flipX)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("orderInLayer", &SpriteRenderer::orderInLayer);
}

} // namespace dw

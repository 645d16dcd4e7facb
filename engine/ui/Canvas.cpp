#include "engine/ui/Canvas.h"

namespace dw {

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder).field("touchControls", &Canvas::touchControls);
}

} // namespace dw

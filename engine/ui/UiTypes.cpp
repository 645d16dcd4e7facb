/*
 * Adds the five UI component types to the caller's registry, each under a name equal to its class
 * name.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CompactLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace dw {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<Image>("Image");
    registry.add<TextLabel>("TextLabel");
    registry.add<Button>("Button");
    registry.add<CompactLayout>("CompactLayout");
}

} // namespace dw

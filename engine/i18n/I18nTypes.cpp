/*
 * Enters the two locale-following components in the given registry, each under its own class name.
 */
#include "engine/i18n/I18nTypes.h"

#include "engine/i18n/LocalizedSprite.h"
#include "engine/i18n/LocalizedText.h"

namespace dw {

void registerI18nTypes(TypeRegistry& registry) {
    registry.add<LocalizedText>("LocalizedText");
    registry.add<LocalizedSprite>("LocalizedSprite");
}

} // namespace dw

#pragma once

#include "engine/core/Component.h"
#include "engine/i18n/Localization.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"

#include <string_view>

namespace dw {

/// One sprite per locale; a locale without its own shows the English one.
struct LocaleSprites {
    SpriteRef en, ka, tok, ru, de;

    /// The sprite for a locale code (English for an empty or unset one).
    const SpriteRef& forLocale(std::string_view code) const;

    static void reflect(RecordBuilder<LocaleSprites>& r);
};

/// Swaps the picture of the Image (or else the SpriteRenderer) on its object with the selected
/// locale: when it is switched on, and at once whenever the locale changes. By its first frame
/// it must have the English sprite and a picture to show it in.
class LocalizedSprite : public Component, public LocaleListener {
public:
    /// Scene data: {"en": "menu/start_en", "ka": "menu/start_ka", ...}; "en" is required.
    LocaleSprites sprites;

    /// Writes the selected locale's sprite into the picture.
    void refresh();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void localeChanged() override { refresh(); }

    static void reflect(TypeBuilder<LocalizedSprite>& t);
};

} // namespace dw

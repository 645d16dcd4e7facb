/*
 * Picks the sprite for the selected locale and writes it into the picture component on the same
 * object. OnEnable registers for locale changes and OnDisable unregisters, so a disabled component
 * misses them and catches up when OnEnable refreshes it.
 */
#include "engine/i18n/LocalizedSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace dw {

void LocaleSprites::reflect(RecordBuilder<LocaleSprites>& r) {
    r.field("en", &LocaleSprites::en)
        .field("ka", &LocaleSprites::ka)
        .field("tok", &LocaleSprites::tok)
        .field("ru", &LocaleSprites::ru)
        .field("de", &LocaleSprites::de);
}

const SpriteRef& LocaleSprites::forLocale(std::string_view code) const {
    // An unlisted code points at en, and a listed one whose sprite is unset ends there too: "ru"
    // without a ru sprite returns en.
    const SpriteRef* own = code == "ka"    ? &ka
                           : code == "tok" ? &tok
                           : code == "ru"  ? &ru
                           : code == "de"  ? &de
                                           : &en;
    return *own ? *own : en;
}

void LocalizedSprite::reflect(TypeBuilder<LocalizedSprite>& t) {
    t.field("sprites", &LocalizedSprite::sprites);
}

void LocalizedSprite::refresh() {
    const std::string where = "object '" + object().name() + "', component 'LocalizedSprite'";
    // Checked even when the selected locale has its own sprite, so a missing fallback shows up
    // whatever the language.
    if (!sprites.en) {
        throw DataError(where + ", field 'sprites': needs at least the English sprite (\"en\")");
    }
    const SpriteRef& sprite = sprites.forLocale(Localization::selectedLocale().code);
    if (auto* image = getComponent<Image>()) {
        image->sprite = sprite;
    } else if (auto* renderer = getComponent<SpriteRenderer>()) {
        renderer->sprite = sprite;
    } else {
        throw DataError(where + ": the object has no Image or SpriteRenderer to show the sprite");
    }
}

void LocalizedSprite::OnEnable() {
    Localization::addListener(*this);
    // Code that adds the component sets the sprites just after; Start insists on them.
    if (sprites.en) {
        refresh();
    }
}

void LocalizedSprite::Start() {
    refresh();
}

void LocalizedSprite::OnDisable() {
    Localization::removeListener(*this);
}

} // namespace dw

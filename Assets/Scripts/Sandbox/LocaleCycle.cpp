/*
 * Steps the game's selected locale through the engine's list, and writes the display name of the
 * current one on the label at start and after each step.
 */
#include "LocaleCycle.h"

#include "engine/i18n/Localization.h"

void LocaleCycle::Start() {
    show();
}

void LocaleCycle::Next() {
    const auto& locales = dw::Localization::locales();
    const dw::LocaleId& current = dw::Localization::selectedLocale();
    // Stays 0 when the current locale is not in the list, and the modulo wraps at the end: of five
    // locales, index 4 leads back to 0.
    std::size_t next = 0;
    for (std::size_t i = 0; i < locales.size(); ++i) {
        if (locales[i].id == current) {
            next = (i + 1) % locales.size();
        }
    }
    dw::Localization::setSelectedLocale(locales[next].id);
    show();
}

void LocaleCycle::show() {
    if (dw::TextLabel* l = label.get()) {
        const dw::LocaleId& current = dw::Localization::selectedLocale();
        l->text = dw::Localization::locale(current.empty() ? "en" : current.code).displayName;
    }
}

void LocaleCycle::reflect(dw::TypeBuilder<LocaleCycle>& t) {
    t.field("label", &LocaleCycle::label).op("Next", &LocaleCycle::Next);
}

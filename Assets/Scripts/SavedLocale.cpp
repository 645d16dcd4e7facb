/*
 * Decides which language is shown, in the order forced, saved, system's, English. `force` fills
 * `forced`, which wins in both `apply` and `applyAtStart` until `release` empties it. These
 * functions read the saved code from the game state record but do not write it.
 */
#include "SavedLocale.h"

#include "Data/Score.h"

#include "engine/i18n/Localization.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

using DefaultNamespace::Score;

namespace SavedLocale {

namespace {

std::optional<dw::LocaleId> forced;
bool warned = false;

// The lookup throws for a code it has no locale for, so the exception serves as the answer "no".
bool known(const dw::LocaleId& id) {
    try {
        dw::Localization::locale(id.code);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

} // namespace

void apply() {
    if (forced) {
        dw::Localization::setSelectedLocale(*forced);
        return;
    }
    const dw::LocaleId& saved = Score::CurrentlySelectedLocale;
    if (saved.empty()) {
        return;
    }
    if (known(saved)) {
        dw::Localization::setSelectedLocale(saved);
        return;
    }
    if (!warned) {
        warned = true;
        std::fprintf(stderr,
                     "dewfall: the saved language '%s' is not one of en, ka, tok, ru, de; "
                     "showing English\n",
                     saved.code.c_str());
    }
    dw::Localization::setSelectedLocale({std::string(dw::Localization::kFallbackCode)});
}

void applyAtStart(const std::vector<std::string>& systemLanguages) {
    if (forced || !Score::CurrentlySelectedLocale.empty()) {
        apply();
        return;
    }
    // The first known code wins, so the order of the list is the order of preference.
    for (const std::string& code : systemLanguages) {
        if (known({code})) {
            dw::Localization::setSelectedLocale({code});
            return;
        }
    }
    dw::Localization::setSelectedLocale({std::string(dw::Localization::kFallbackCode)});
}

void force(const dw::LocaleId& locale) {
    // Selected before it is stored: a code that throws here leaves `forced` as it was.
    dw::Localization::setSelectedLocale(locale);
    forced = locale;
}

void release() {
    forced.reset();
}

} // namespace SavedLocale

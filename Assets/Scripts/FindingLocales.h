#pragma once

#include "engine/core/Component.h"
#include "engine/i18n/Localization.h"
#include "engine/reflect/TypeRegistry.h"

/// The five locales the language menu offers, set in its scene.
class FindingLocales : public dw::Component {
public:
    dw::LocaleId localeKa{"ka"};
    dw::LocaleId localeDe{"de"};
    dw::LocaleId localeEn{"en"};
    dw::LocaleId localeTok{"tok"};
    dw::LocaleId localeRu{"ru"};

    static void reflect(dw::TypeBuilder<FindingLocales>& t);
};

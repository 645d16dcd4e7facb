/*
 * Exposes the five locale ids as named fields, so scene data can replace the defaults set in the
 * header.
 */
#include "FindingLocales.h"

void FindingLocales::reflect(dw::TypeBuilder<FindingLocales>& t) {
    t.field("localeKa", &FindingLocales::localeKa)
        .field("localeDe", &FindingLocales::localeDe)
        .field("localeEn", &FindingLocales::localeEn)
        .field("localeTok", &FindingLocales::localeTok)
        .field("localeRu", &FindingLocales::localeRu);
}

/*
 * Swaps a label's text once, on waking, for the one that fits a count in Score; the data check has
 * already refused unknown counts and empty texts.
 */
#include "CountedText.h"

#include "engine/i18n/LocalizedText.h"

#include <stdexcept>

void CountedText::checkData() const {
    // Called only for its throw on an unknown name; the number is dropped.
    countOf(count);
    for (const CountCase& c : cases) {
        if (c.text.empty()) {
            throw std::invalid_argument("field 'cases': every case needs a text");
        }
    }
}

void CountedText::Awake() {
    auto* shown = getComponent<dw::LocalizedText>();
    if (shown == nullptr) {
        throw dw::DataError("object '" + object().name() +
                            "', component 'CountedText': needs a LocalizedText beside it");
    }
    // The label's own text goes in as the fallback, so it stays when no case fits.
    shown->setText(sayWhatSheDid(count, cases, shown->text));
}

void CountedText::reflect(dw::TypeBuilder<CountedText>& t) {
    t.field("count", &CountedText::count)
        .field("cases", &CountedText::cases)
        .check(&CountedText::checkData);
}

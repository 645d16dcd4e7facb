/*
 * Resolves a string for the selected locale and writes it into the label on the same object. The
 * component listens for locale changes only between OnEnable and OnDisable, and refreshes on
 * enabling to catch up with changes it missed.
 */
#include "engine/i18n/LocalizedText.h"

#include "engine/ui/TextLabel.h"

namespace dw {

void LocalizedText::reflect(TypeBuilder<LocalizedText>& t) {
    t.field("text", &LocalizedText::text);
}

void LocalizedText::setText(LocalizedString s) {
    text = std::move(s);
    // While inactive, only the string is stored; OnEnable writes it into the label later.
    if (isActiveAndEnabled()) {
        refresh();
    }
}

void LocalizedText::refresh() {
    const std::string where = "object '" + object().name() + "', component 'LocalizedText'";
    auto* label = getComponent<TextLabel>();
    if (label == nullptr) {
        throw DataError(where + ": the object has no TextLabel to show the text");
    }
    if (text.empty()) {
        throw DataError(where + ", field 'text': no localised string set");
    }
    label->text = text.resolve();
}

void LocalizedText::OnEnable() {
    Localization::addListener(*this);
    // Code that adds the component sets the string just after; Start insists on one.
    if (!text.empty()) {
        refresh();
    }
}

void LocalizedText::Start() {
    refresh();
}

void LocalizedText::OnDisable() {
    Localization::removeListener(*this);
}

} // namespace dw

#pragma once

#include "engine/core/Component.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {

/// Keeps the TextLabel on its object showing a localised string in the selected locale: when it
/// is switched on, and at once whenever the locale changes. By its first frame it must have a
/// string and a label.
class LocalizedText : public Component, public LocaleListener {
public:
    /// The string shown.
    LocalizedString text;

    /// Shows another string at once.
    void setText(LocalizedString s);
    /// Writes the resolved text into the label.
    void refresh();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void localeChanged() override { refresh(); }

    static void reflect(TypeBuilder<LocalizedText>& t);
};

} // namespace dw

#pragma once

#include "engine/core/Component.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

/// A hint shown in the tutorial label while the heroine stands in the trigger area.
class TutorialTrigger : public dw::Component {
public:
    /// The tutorial label, shared by every hint of the level.
    dw::ComponentRef<dw::TextLabel> tutorial;
    dw::LocalizedString tutorialText;

    void OnTriggerEnter(dw::Object& other) override;
    void OnTriggerExit(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<TutorialTrigger>& t);
};

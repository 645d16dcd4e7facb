#pragma once

#include "engine/core/Component.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

#include <optional>
#include <string>

/// A hint shown in the tutorial label while the heroine stands in the trigger area. A player on
/// the touch controls reads the line's "<key>_touch" variant where the table has one; the line
/// follows the device in use while it shows.
class TutorialTrigger : public dw::Component {
public:
    /// The tutorial label, shared by every hint of the level.
    dw::ComponentRef<dw::TextLabel> tutorial;
    dw::LocalizedString tutorialText;

    /// The line shown: `tutorialText`, or for touch its "_touch" variant when there is one.
    dw::LocalizedString shownText(bool touch) const;

    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;
    void OnTriggerExit(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<TutorialTrigger>& t);

private:
    static bool touchInUse();
    void showFor(bool touch);

    /// While this hint shows: whether it shows the touch line, and the text it put up (another
    /// hint may have put up its own since).
    std::optional<bool> _shownForTouch;
    std::string _shownLine;
};

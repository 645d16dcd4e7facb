#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

#include <string>

/// Yuri's speech bubble. Shows one line at a time, set by its callers; a line that nobody
/// takes down hides the bubble by itself after a while. Callers show and hide the bubble's
/// parent (the container); the bubble object switches itself off only on its own time-out.
/// While a dialogue is open the bubble is not drawn.
class Speechbubble : public dw::Component {
public:
    /// Seconds after which a line left alone takes the bubble down.
    static constexpr double kTimeOut = 8.5;

    /// Shows the line.
    dw::ComponentRef<dw::TextLabel> text;

    /// Replaces the line at once and restarts the time-out. `doubleBubble` keeps the line up
    /// until its caller changes it. `fontSize` is ignored: the label keeps its own size.
    void PlayerSpeech(const std::string& sentence, float fontSize, bool doubleBubble);

    void Update() override;

    static void reflect(dw::TypeBuilder<Speechbubble>& t);

private:
    bool _doubleBubble = false;
    /// Game time the current line was set, seconds.
    double _timeUp = 0.0;
};

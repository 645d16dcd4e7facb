#pragma once

#include <optional>

namespace dw {

/// Turns the display's frame times into whole logic steps of 1/60 s, for a loop that the display
/// drives (a browser's animation frame): zero, one or several steps per display frame, never a
/// step of another length, the remainder carried over.
///
///     dw::FixedStepClock clock;
///     // each display frame:
///     for (int i = clock.stepsDue(nowSeconds); i > 0; --i) { engine.step(); }
class FixedStepClock {
public:
    /// A display frame this close to a step boundary counts as on it, so a 60 Hz display with a
    /// little jitter gets one step every frame instead of alternating none and two.
    static constexpr double kSnapSeconds = 0.002;
    /// A gap longer than this (a hidden tab, a debugger) starts afresh instead of racing to
    /// catch up.
    static constexpr double kMaxGapSeconds = 0.25;

    /// The steps to run at `nowSeconds` of a monotonic clock. The first call, and the first
    /// after a gap, give one.
    int stepsDue(double nowSeconds);

private:
    std::optional<double> last_;
    /// Seconds of display time not yet stepped; slightly negative after a snapped step.
    double carried_ = 0.0;
};

} // namespace dw

/*
 * Adds up display time and pays it out in whole steps.
 */
#include "engine/platform/FixedStepClock.h"

#include "engine/core/Time.h"

#include <cmath>

namespace dw {

int FixedStepClock::stepsDue(double nowSeconds) {
    constexpr double step = 1.0 / Time::kStepsPerSecond;
    if (!last_ || nowSeconds - *last_ > kMaxGapSeconds || nowSeconds < *last_) {
        last_ = nowSeconds;
        carried_ = 0.0;
        return 1;
    }
    carried_ += nowSeconds - *last_;
    last_ = nowSeconds;
    // A frame after 0.016 s counts as 0.018 s, giving one step and carrying about -0.0007 s.
    const int steps = static_cast<int>(std::floor((carried_ + kSnapSeconds) / step));
    carried_ -= steps * step;
    return steps;
}

} // namespace dw

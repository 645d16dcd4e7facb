#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace dw {

int AnimationClip::frameAt(double time) const {
    const auto frame = static_cast<long long>(std::floor(time * frameRate));
    if (frame < 0) {
        return 0;
    }
    if (loop) {
        return static_cast<int>(frame % frameCount);
    }
    return static_cast<int>(std::min<long long>(frame, frameCount - 1));
}

Color AnimationClip::tintAt(double time) const {
    if (tint.empty()) {
        return {};
    }
    double frame = time * frameRate;
    if (loop) {
        frame = std::fmod(frame, static_cast<double>(frameCount));
    }
    // The last key at or before the frame; before the first key the first one holds.
    std::size_t i = 0;
    while (i + 1 < tint.size() && tint[i + 1].frame <= frame) {
        ++i;
    }
    const TintKey& a = tint[i];
    if (!tintLinear || i + 1 >= tint.size() || frame <= a.frame) {
        return a.color;
    }
    const TintKey& b = tint[i + 1];
    const auto t = static_cast<float>((frame - a.frame) / (b.frame - a.frame));
    return {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
            a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
}

void AnimationClip::eventsBetween(double from, double to,
                                  std::vector<const ClipEvent*>& out) const {
    if (events.empty() || to <= from) {
        return;
    }
    const double length = duration();
    if (!loop) {
        if (from >= length) {
            return;
        }
        // The step that reaches the end also reaches events placed at the end.
        const bool ends = to >= length;
        for (const ClipEvent& e : events) {
            const double at = e.frame / static_cast<double>(frameRate);
            if (at >= from && (at < to || (ends && at <= length))) {
                out.push_back(&e);
            }
        }
        return;
    }
    struct Due {
        double at;
        std::size_t index;
    };
    std::vector<Due> due;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const double offset = events[i].frame / static_cast<double>(frameRate);
        // First pass whose event time is not before `from`; the same expression decides both
        // ends of neighbouring intervals, so no event is lost or doubled at a boundary.
        auto pass = static_cast<long long>(std::max(0.0, std::floor((from - offset) / length)));
        while (offset + pass * length < from) {
            ++pass;
        }
        while (pass > 0 && offset + (pass - 1) * length >= from) {
            --pass;
        }
        for (; offset + pass * length < to; ++pass) {
            due.push_back({offset + pass * length, i});
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const Due& d : due) {
        out.push_back(&events[d.index]);
    }
}

} // namespace dw

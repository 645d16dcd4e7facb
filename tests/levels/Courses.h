#pragma once

#include "LevelPilot.h"

namespace levels {

// World x of a column of a level's layout: its maps add ten columns of rock on the left, and a
// column is 80 units.
inline float column(float c) {
    return (c + 10.0f) * 80.0f;
}

/// The mill (tools/levels/level3.py): a jump before each crate, the wheel's lever thrown from
/// the lift's deck and the ride up, "lever 1" thrown from the bridge, the ride over and the hop
/// over its railing.
inline Course level3Course() {
    Course c;
    for (const float crate : {21.0f, 68.0f, 89.0f}) {
        c.jumpAt.push_back(column(crate) - 120.0f);
    }
    const dw::Vec2 far{1e6f, 1e6f};
    c.cues = {
        {column(53.0f), "c"},
        {column(53.0f), "", "Level/objects/lift", {0.0f, 1435.0f}, far},
        {column(105.5f), "c"},
        {column(105.5f), "up", "Level/objects/bridge", {column(115.4f), 0.0f}, far},
    };
    return c;
}

} // namespace levels

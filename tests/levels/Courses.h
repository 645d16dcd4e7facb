#pragma once

#include "LevelPilot.h"

namespace levels {

// World x of a column of a level's layout: its maps add `margin` columns of rock on the left
// (ten in most), and a column is 80 units.
inline float column(float c, float margin = 10.0f) {
    return (c + margin) * 80.0f;
}

/// The first cave (tools/levels/level1.py, no margin of rock): a jump before the dip's brambles,
/// the lower hall's brambles, the mound for the fragment over it, the tar and the brambles past it.
inline Course level1Course() {
    Course c;
    for (const float harm : {57.0f, 82.0f, 86.0f, 99.0f, 110.0f}) {
        c.jumpAt.push_back(column(harm, 0.0f) - 120.0f);
    }
    return c;
}

/// The mill (tools/levels/level3.py): a jump before each crate and each tar pit, the wheel's
/// lever thrown from the lift's deck and the ride up, "lever 1" thrown from the bridge, the ride
/// over and the walk off its far end onto the ledge, the jump onto the hoist as it comes down
/// and the ride up.
inline Course level3Course() {
    Course c;
    for (const float crateOrPit : {20.0f, 73.0f, 168.0f, 205.0f, 226.0f, 284.0f, 292.0f}) {
        c.jumpAt.push_back(column(crateOrPit) - 120.0f);
    }
    const dw::Vec2 far{1e6f, 1e6f};
    c.cues = {
        {column(53.0f), "c"},
        {column(53.0f), "", "Level/objects/lift", {0.0f, 1435.0f}, far},
        {column(105.5f), "c"},
        {column(105.5f), "", "Level/objects/bridge", {column(115.4f), 0.0f}, far},
        {column(214.2f), "", "Level/objects/hoist", {0.0f, 900.0f}, far},
        {column(214.2f), "up", "Level/objects/hoist", {0.0f, 0.0f}, {1e6f, 560.0f}},
        {column(216.3f), "", "Level/objects/hoist", {0.0f, 955.0f}, far},
    };
    return c;
}

/// The waterworks (tools/levels/level4.py): a jump before each crate and the pit of sludge,
/// each fountain's jet waited for at its wall (low first, then at the top), each platform
/// boarded at the near bank and walked off at the far one, the hall
/// lever thrown from the lift's deck and the ride up, the raft boarded at the near bank and left
/// with a hop at the far one.
inline Course level4Course() {
    Course c;
    for (const float crateOrSludge : {19.0f, 131.0f, 201.0f}) {
        c.jumpAt.push_back(column(crateOrSludge) - 120.0f);
    }
    const dw::Vec2 far{1e6f, 1e6f};
    // A fountain's jet low, then at the top.
    auto fountain = [&](float x, const std::string& name) {
        c.cues.push_back({column(x), "", "Level/objects/" + name, {0.0f, 0.0f}, {1e6f, 490.0f}});
        c.cues.push_back({column(x), "", "Level/objects/" + name, {0.0f, 1075.0f}, far});
    };
    // A platform from bank to bank over `gap` (its first and last column): waited for two
    // steps back from the edge, walked onto as it leaves the near bank, ridden to the far one
    // and walked off (a web waits a few steps on).
    auto platform = [&](float gap, float last, const std::string& name) {
        const std::string path = "Level/objects/" + name;
        c.cues.push_back(
            {column(gap - 2.0f), "", path, {0.0f, 0.0f}, {column(gap + 1.25f) + 3.0f, 1e6f}});
        c.cues.push_back(
            {column(gap + 1.5f), "", path, {column(last + 1.0f - 1.25f) - 3.0f, 0.0f}, far});
    };
    fountain(39.0f, "fountain");
    platform(105.0f, 113.0f, "platform");
    c.cues.push_back({column(152.2f), "c"});
    c.cues.push_back({column(152.2f), "", "Level/objects/lift", {0.0f, 1275.0f}, far});
    platform(217.0f, 225.0f, "platform 2");
    fountain(240.0f, "fountain 2");
    // The raft over the outflow: waited for two steps back from the edge, walked onto as it
    // leaves the near bank, ridden to the far one.
    c.cues.push_back(
        {column(293.0f), "", "Level/objects/raft", {0.0f, 0.0f}, {column(296.25f) + 3.0f, 1e6f}});
    c.cues.push_back(
        {column(296.5f), "up", "Level/objects/raft", {column(307.75f) - 3.0f, 0.0f}, far});
    return c;
}

/// The nests (tools/levels/level5.py): a jump by the door room's baby spider, for the drop up on
/// the lookout's wall, over each bramble of the bramble run (the top of the jump over it) and
/// each tar pit of the larder, and for the fragment.
inline Course level5Course() {
    Course c;
    const float margin = 12.0f;
    c.jumpAt.push_back(column(91.0f + 22.0f, margin) - 60.0f);
    c.jumpAt.push_back(column(151.0f + 22.75f, margin));
    for (const float bramble : {234.0f, 243.0f, 268.0f, 277.0f}) {
        c.jumpAt.push_back(column(bramble + 0.5f, margin) - 150.0f);
    }
    for (const float pit : {358.0f, 382.0f}) {
        c.jumpAt.push_back(column(pit, margin) - 100.0f);
    }
    c.jumpAt.push_back(column(513.5f, margin) - 160.0f);
    return c;
}

/// The great halls (tools/levels/level6.py): a jump for the fragment over the disco hall's
/// mound, for the drop up on the balcony's wall, over the colonnade's brambles and over each tar
/// pit of the cellar; the pillars it climbs by itself.
inline Course level6Course() {
    Course c;
    const float margin = 16.0f;
    c.jumpAt = {column(92.5f + 0.5f, margin) - 40.0f, column(148.5f, margin) - 60.0f,
                column(232.5f, margin) - 150.0f, column(290.5f, margin) - 150.0f};
    for (const float pit : {301.0f, 310.0f, 331.0f, 339.0f, 347.0f}) {
        c.jumpAt.push_back(column(pit, margin) - 100.0f);
    }
    return c;
}

/// The open air (tools/levels/level7.py): a jump over each bramble hollow and each gap of the
/// broken ridge and on the bramble run; the raft over the gorge waited for at the ridge's edge (at
/// her end), ridden standing still and left at the far end; the lift at the cliff's foot waited for
/// at the bottom and ridden to the top.
inline Course level7Course() {
    Course c;
    c.jumpAt = {column(99.5f),  column(108.6f), column(214.8f), column(222.8f), column(230.8f),
                column(260.5f), column(269.5f), column(278.6f), column(288.3f), column(297.6f)};
    const float raftLeft = column(192.3f);
    const float raftRight = column(199.7f);
    const float liftBottom = 700.0f;
    const float liftTop = 1340.0f;
    c.cues = {
        {column(189.5f), "", "Level/objects/raft", {0.0f, 0.0f}, {raftLeft + 10.0f, 1e6f}},
        {column(191.6f), "", "Level/objects/raft", {raftRight - 10.0f, 0.0f}, {1e6f, 1e6f}},
        {column(318.5f), "", "Level/objects/lift", {0.0f, 0.0f}, {1e6f, liftBottom + 10.0f}},
        {column(320.6f), "", "Level/objects/lift", {0.0f, liftTop - 10.0f}, {1e6f, 1e6f}},
    };
    return c;
}

} // namespace levels

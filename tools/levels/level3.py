#!/usr/bin/env python3
"""Level 3, the mill: writes Assets/Levels/level3.tmj.

The mill stands still and the spiders have strung it shut. Its halls are rows of bays between
beams that come down to three rows above the floor, and a web closes every gap under a beam:
Yuri tears her way from bay to bay, past spiders walking the bays and spiders dropping on their
threads, and jumps the crates stacked between. The wheel's lever is tangled in webs too: torn,
they switch on the hint about levers, and the lever starts the wheel (she comments on it) and
the lift in the shaft beside it. The lift takes her to the upper hall, more bays, and "lever 1",
itself behind webs; it drives the bridge over the chasm, the only way to the far bays. From
there the sack stairs lead down into the millrace under the mill, a run over tar pits and under
the millstones the spiders have loosened; the hoist the wheel drives as well lifts her to the
gear floor, and steps lead up to the loft at the top, a quiet walk past the windows, and on to
the granary's crates, more tar and falling stones, the fragment and the level's end. Once
"lever 1" is on, the key no longer throws levers here, so nothing after it needs one.

Usage: python3 tools/levels/level3.py [--out FILE]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402


WIDTH, HEIGHT = 331, 28
# Floors: the surface rows she stands on.
LOWER, UPPER = 22, 10
SHAFT = (51, 53)
CHASM = (104, 116)
# The sack stairs down from the far bays (first column, floor of each step), the millrace
# below, the hoist's shaft up to the gear floor, the steps up to the loft, the loft and the
# granary beyond it.
STAIRS_DOWN = [(150, 13), (154, 16), (158, 19)]
MILLRACE = (162, 214)
RACE, RACE_TOP = 22, 13
HOIST = (215, 217)
GEARS, GEARS_TOP = 16, 7
STEPS_UP = [(241, 14), (244, 12)]
LOFT = 247
# The dip in the loft's floor where a drop lies out of the way.
SLUICE = (262, 264)
GRANARY = 281
END = 328
# Beams: a column of rock from the ceiling down to three rows above the floor, each gap under
# one closed by a web (ids 3002 on; the wheel's web is 3001). Harms keep two tiles apart, a
# spider's whole walk or thread counted, and a jump's length from tar: beams stand four columns
# apart at least, a spider's bay leaves four columns to the beam on either side of its walk.
BEAMS_LOWER = [12, 26, 34]
# The beam over the web that tangles the wheel's lever (3001).
WHEEL_WEB = 46
BEAMS_UPPER = [59, 69, 79, 87, 95]
# The far side's first beam stands clear of where her hop off the bridge lands.
BEAMS_FAR = [121, 125, 135, 145]
BEAMS_RACE = [176, 184]
BEAMS_GEARS = [232, 236]
BEAMS_GRANARY = [300]
# Tar pits two columns wide in the millrace's floor, jumped on the run.
TAR_PITS = [168, 205]
TAR_PITS_GRANARY = [292]
# The rockfalls: trigger columns and stone columns, the stones waiting under the roof; the
# granary's roof comes down over its stones so they fall no further than the millrace's and
# are down before she is under them.
ROCKFALL_RACE = ((186, 187), (190, 193, 196, 199))
ROCKFALL_GRANARY = ((306, 307), (310, 313, 316, 319))
ROOF_LOW = 4
# Crates two columns wide and one row high, from these columns, with a drop over each. Her jump
# over one needs three columns free before it and four after it, under no beam.
CRATES_LOWER = [20]
CRATES_UPPER = [73]
CRATES_GEARS = [226]
CRATES_GRANARY = [284]


def carve():
    g = [["#"] * WIDTH for _ in range(HEIGHT)]

    def air(c0, r0, c1, r1):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                g[r][c] = "."

    air(4, 12, 50, LOWER - 1)                      # the lower hall
    air(SHAFT[0], 0, SHAFT[1], LOWER)              # the lift's shaft, its foot one tile deep
    air(SHAFT[1] + 1, 0, CHASM[0] - 1, UPPER - 1)  # the upper hall
    air(CHASM[0], 0, CHASM[1], HEIGHT - 3)         # the chasm the bridge crosses
    air(CHASM[1] + 1, 0, STAIRS_DOWN[0][0] - 1, UPPER - 1)  # beyond it, the far bays
    for c0, floor in STAIRS_DOWN:                  # the sack stairs, four columns a step
        air(c0, 0, c0 + 3, floor - 1)
    for c0, floor in STEPS_UP:                     # the steps up, three columns a step
        air(c0, 0, c0 + 2, floor - 1)
    air(MILLRACE[0], RACE_TOP, MILLRACE[1], RACE - 1)  # the millrace
    air(HOIST[0], GEARS_TOP, HOIST[1], RACE)        # the hoist's shaft, its foot one tile deep
    air(HOIST[1] + 1, GEARS_TOP, STEPS_UP[0][0] - 1, GEARS - 1)  # the gear floor
    air(LOFT, 0, END, UPPER - 1)                   # the loft and the granary
    air(SLUICE[0], UPPER, SLUICE[1], UPPER + 1)
    for c in TAR_PITS:
        air(c, RACE, c + 1, RACE + 1)
    for c in TAR_PITS_GRANARY:
        air(c, UPPER, c + 1, UPPER + 1)
    for r in range(ROOF_LOW):                      # the granary's low roof over the stones
        for c in range(ROCKFALL_GRANARY[1][0] - 2, ROCKFALL_GRANARY[1][-1] + 3):
            g[r][c] = "#"
    for c in BEAMS_LOWER + [WHEEL_WEB]:
        for r in range(12, LOWER - 3):
            g[r][c] = "#"
    for c in BEAMS_UPPER + BEAMS_FAR + BEAMS_GRANARY:
        for r in range(0, UPPER - 3):
            g[r][c] = "#"
    for c in BEAMS_GEARS:
        for r in range(GEARS_TOP, GEARS - 3):
            g[r][c] = "#"
    for c in BEAMS_RACE:
        for r in range(RACE_TOP, RACE - 3):
            g[r][c] = "#"
    for c in CRATES_LOWER:
        g[LOWER - 1][c] = g[LOWER - 1][c + 1] = "#"
    for c in CRATES_UPPER + CRATES_GRANARY:
        g[UPPER - 1][c] = g[UPPER - 1][c + 1] = "#"
    for c in CRATES_GEARS:
        g[GEARS - 1][c] = g[GEARS - 1][c + 1] = "#"

    def decor(c, r, ch):
        g[r][c] = ch

    for c in (6, 13, 29, 41, 47):
        decor(c, LOWER - 1, "p" if c % 2 else "r")
    for c in (58, 63, 76, 84, 97, 119, 128, 144, 250, 257, 270, 288, 304, 322):
        decor(c, UPPER - 1, "g" if c % 3 else "G")
    for c in (9, 23, 35, 43, 57, 67, 89, 93, 127, 141, 255, 267, 277, 295):
        decor(c, 12 if c < 51 else 0, "V" if c % 2 else "v")
    for c in (165, 178, 188, 200, 212):
        decor(c, RACE_TOP, "V" if c % 2 else "v")
    for c in (164, 176, 185, 198, 213):
        decor(c, RACE - 1, "p" if c % 2 else "r")
    return ["".join(row) for row in g]


# Rock round the mill, wide enough that the camera (11 tiles each side of her, 7 above) never
# looks past the map: the layout is drawn without it and moved in at the end.
PAD_LEFT, PAD_RIGHT, PAD_TOP = 10, 10, 4
LAYOUT = carve()

YURI = tiled.YURI
LEVEL = 3
BUBBLE = tiled.SPEECH_BUBBLE


def world(col, row):
    """World units of a point given in cells of the layout (before the padding)."""
    return (round((col + PAD_LEFT) * 80, 2), round((HEIGHT - row) * 80, 2))


def on_floor(col, floor, above=0.0):
    """A point `above` cells over the floor surface at column `col` (its middle)."""
    return (col + 0.5, floor - above)


def checkpoint(number, col, floor, first=False):
    return tiled.checkpoint(number, on_floor(col, floor, 1.0), first)


def drop(number, point):
    return tiled.drop(LEVEL, number, point)


def web(number, point, loose=False):
    """A web; its body is 150 × 240 units round the point. Loose webs carry no identifier."""
    if loose:
        return {"name": f"loose web {number}", "type": "LooseWeb", "point": point}
    return tiled.web(LEVEL, number, point)


def floor_web(number, col, floor, loose=False):
    return web(number, on_floor(col, floor, 1.5), loose)


def walker(number, c0, c1, floor):
    """A spider walking the floor of a bay from column c0 to c1 (their middles)."""
    y = floor - 7 / 16
    return tiled.walker(LEVEL, number, c0 + 0.5, c1 + 0.5, y)


def hanging(number, col, floor):
    """A spider on its thread, from five rows over the floor (above the beams' feet) down to
    just over her head: it bobs over her way every few seconds."""
    return tiled.hanging(LEVEL, number, col + 0.5, floor - 5, floor - 1.4)


def lever(name, col, floor, webs, reach=0.0):
    """A lever; `reach` widens its trigger area that many cells to the right. The area reaches
    up over her jump as well, so a throw pressed in the air by the lever still counts."""
    props = [("Lever.spiderwebs", webs),
             ("BoxCollider2D.size", json.dumps([240 + reach * 80, 400])),
             ("BoxCollider2D.offset", json.dumps([reach * 40, 100]))]
    return {"name": name, "type": "Lever", "point": on_floor(col, floor, 0.75), "props": props}


def lift(name, lever_name, route, start, kind="LeverLift"):
    return {"name": name, "type": kind, "point": start,
            "props": [("Sleep.leverScript", f"../{lever_name}"),
                      ("WaypointFollower.waypoints",
                       tiled.waypoints(route))]}


def bg_layer(name, centre, area, swing):
    cx, cy = centre
    return [
        {"name": f"{name} route", "polyline": [(cx - swing, cy), (cx + swing, cy)]},
        {"name": name, "type": "BGLayer", "cells": area,
         "props": [("BGMovement.waypoints",
                    tiled.waypoints(f"{name} route"))]},
    ]


shaft_mid = (SHAFT[0] + SHAFT[1] + 1) / 2
lift_bottom = (shaft_mid, LOWER + 0.25)
# At the top the deck stops a little above the floor, so she walks off it downhill.
lift_top = (shaft_mid, UPPER)
hoist_mid = (HOIST[0] + HOIST[1] + 1) / 2
hoist_bottom = (hoist_mid, RACE + 0.25)
hoist_top = (hoist_mid, GEARS)
bridge_left = (CHASM[0] + 1.5, UPPER + 0.25)
bridge_right = (CHASM[1] - 0.5, UPPER + 0.25)

OBJECTS = [
    tiled.heroine((7.5, LOWER - 18 / 16 - 0.05),
                  tiled.HEROINE_PROPS + tiled.COLLECTOR_PROPS
                  + [("PlayerLife.lever1", "Level/objects/lever 1")]),
    checkpoint(1, 5, LOWER, first=True),
    {"name": "spirit", "type": "Spirit", "point": (10, LOWER - 2.4),
     "props": [("SpiritChecki.player", YURI)]},
    tiled.speech("speech mill", (9, 12, 11, LOWER - 1), "level3_mill", 4.0),
    # The wheel turns in the hall's back; its lever stands behind two webs.
    {"name": "waterwheel", "type": "Waterwheel", "point": (39.5, LOWER - 2.4),
     "props": [("Waterwheel.lever", "../wheel lever"), ("Waterwheel.spiderwebs", "Level/wheel webs"),
               ("Waterwheel.speechbubble", BUBBLE)]},
    {"name": "cog", "type": "Cog", "point": (39.5, 14.6)},
    # Said once the lever is on screen (it comes into view about eight columns off, past the
    # wheel), and over before she has torn its web and reached it.
    tiled.speech("speech webs", (42, 12, 43, LOWER - 1), "level3_webs", 2.0),
    # The lever stands at the shaft: she throws it from the lift's deck and rides up at once.
    lever("wheel lever", 50, LOWER, "Level/wheel webs", reach=3),
    # The hint on levers; the wheel switches it on once the webs are gone.
    {"name": "lever tutorial", "type": "TutorialZone", "cells": (48, 12, 50, LOWER - 1),
     "props": [("TutorialTrigger.tutorialText", "Tutorial/lever"), ("BoxCollider2D.enabled", False)]},
    {"name": "lift route", "polyline": [lift_bottom, lift_top]},
    lift("lift", "wheel lever", "lift route", lift_bottom),
    # "lever 1", behind its loose webs, drives the bridge over the chasm.
    lever("lever 1", 102, UPPER, "Level/lever 1 webs", reach=3),
    {"name": "bridge route", "polyline": [bridge_left, bridge_right]},
    # The bridge's railing keeps her on it; she hops it to the far side.
    lift("bridge", "lever 1", "bridge route", bridge_left, kind="Bridge"),
    # Tar at the chasm's bottom: a missed bridge costs the way from the checkpoint before it.
    *[{"name": f"chasm tar {c}", "type": "TarPit", "point": (c + 1, HEIGHT - 2 - 4 / 16)}
      for c in range(CHASM[0], CHASM[1], 2)],
    {"name": f"chasm tar {CHASM[1] - 1}", "type": "TarPit",
     "point": (CHASM[1], HEIGHT - 2 - 4 / 16)},
    # Checkpoints about a minute of a newcomer's play apart: past the first crate, at the top of
    # the lift, before the bridge, past it, at the millrace's foot, after the hoist and in the
    # loft before the granary.
    checkpoint(2, 23, LOWER),
    checkpoint(3, 56, UPPER),
    checkpoint(4, 97, UPPER),
    checkpoint(5, 118, UPPER),
    checkpoint(6, MILLRACE[0] + 1, RACE),
    checkpoint(7, HOIST[1] + 2, GEARS),
    checkpoint(8, GRANARY - 2, UPPER),
    *[tiled.tar_pit(c, RACE) for c in TAR_PITS],
    *[tiled.tar_pit(c, UPPER) for c in TAR_PITS_GRANARY],
    *tiled.rockfall(1, *ROCKFALL_RACE, RACE_TOP + 0.6, RACE, world),
    *tiled.rockfall(2, *ROCKFALL_GRANARY, ROOF_LOW + 0.6, UPPER, world),
    # The hoist runs as long as the wheel turns: no lever of its own.
    tiled.speech("speech hoist", (MILLRACE[1] - 3, RACE_TOP, MILLRACE[1] - 2, RACE - 1),
                 "level3_hoist", 3.0),
    {"name": "hoist route", "polyline": [hoist_bottom, hoist_top]},
    lift("hoist", "wheel lever", "hoist route", hoist_bottom),
    {"name": "cog 2", "type": "Cog", "point": (224.5, GEARS_TOP + 2.6)},
    {"name": "cog 3", "type": "Cog", "point": (229.5, GEARS_TOP + 2.2),
     "props": [("SpiralMovement.speed", -0.4)]},
    # Said at the loft's first window, over long before the fragment.
    tiled.speech("speech loft", (LOFT + 6, 0, LOFT + 7, UPPER - 1), "level3_loft", 4.0),
    {"name": "fragment", "type": "Fragment", "point": (END - 8.5, UPPER - 1.1)},
    # The level end, behind the barrier that the fragment opens.
    {"name": "level end", "type": "LevelEnd", "cells": (END - 2, UPPER - 4, END - 1, UPPER - 1),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (END, 0, END, UPPER - 1)},
    *bg_layer("mill hall", (27, 15.8), (4, 12, 50, LOWER - 1), 3),
    *bg_layer("mill loft", (78, 3.8), (54, 0, 103, UPPER - 1), 3),
    *bg_layer("mill top", (264, 3.8), (LOFT, 0, GRANARY - 1, UPPER - 1), 3),
    *bg_layer("granary", (305, 3.8), (GRANARY, 0, END, UPPER - 1), 3),
]

# Spiders in the bays, numbered from the left: walkers on the floor (id: first and last column,
# floor), hanging ones over her way (id: column, floor); none where the lift or the bridge sets
# her down.
WALKERS = {1: (16, 18, LOWER), 3: (38, 42, LOWER), 4: (63, 65, UPPER), 7: (129, 131, UPPER),
           8: (139, 141, UPPER)}
HANGERS = {2: (30, LOWER), 5: (83, UPPER), 6: (91, UPPER), 9: (180, RACE)}
for n, (c0, c1, floor) in WALKERS.items():
    OBJECTS += walker(n, c0, c1, floor)
for n, (c, floor) in HANGERS.items():
    OBJECTS += hanging(n, c, floor)

OBJECTS += [floor_web(2 + i, c, LOWER) for i, c in enumerate(BEAMS_LOWER)]
OBJECTS += [floor_web(2 + len(BEAMS_LOWER) + i, c, UPPER) for i, c in enumerate(BEAMS_UPPER)]
OBJECTS += [floor_web(2 + len(BEAMS_LOWER) + len(BEAMS_UPPER) + i, c, UPPER)
            for i, c in enumerate(BEAMS_FAR)]
OBJECTS += [floor_web(2 + len(BEAMS_LOWER) + len(BEAMS_UPPER) + len(BEAMS_FAR) + i, c, RACE)
            for i, c in enumerate(BEAMS_RACE)]
OBJECTS += [floor_web(2 + len(BEAMS_LOWER) + len(BEAMS_UPPER) + len(BEAMS_FAR) + len(BEAMS_RACE)
                      + i, c, GEARS) for i, c in enumerate(BEAMS_GEARS)]
OBJECTS += [floor_web(2 + len(BEAMS_LOWER) + len(BEAMS_UPPER) + len(BEAMS_FAR) + len(BEAMS_RACE)
                      + len(BEAMS_GEARS) + i, c, UPPER) for i, c in enumerate(BEAMS_GRANARY)]

# Moisture: over every crate at the top of her jump, on the floors of the bays, up the shaft on
# the lift's way, over the chasm on the bridge's, on the stairs, over the tar on the line of the
# jump, in the loft's dip.
DROPS = [(c + 1, LOWER - 3.2) for c in CRATES_LOWER]
DROPS += [(c + 1, UPPER - 3.2) for c in CRATES_UPPER]
DROPS += [on_floor(c, LOWER, 0.6) for c in (15, 23)]
DROPS += [(SHAFT[1] + 0.4, r) for r in (17.5, 13.5)]
DROPS += [on_floor(c, UPPER, 0.6) for c in (66, 83, 91, 133)]
DROPS += [on_floor(100, UPPER, 2.0)]
DROPS += [(c, UPPER - 0.9) for c in (108.5, 112.5)]
DROPS += [on_floor(c, UPPER, 0.6) for c in (123, 130)]
DROPS += [on_floor(STAIRS_DOWN[1][0] + 2, STAIRS_DOWN[1][1], 0.6)]
DROPS += [(c + 1, RACE - 3.2) for c in TAR_PITS]
DROPS += [on_floor(180, RACE, 0.6), on_floor(222, GEARS, 0.6)]
DROPS += [(c + 1, GEARS - 3.2) for c in CRATES_GEARS]
DROPS += [on_floor(STEPS_UP[1][0] + 1, STEPS_UP[1][1], 0.6)]
DROPS += [on_floor(SLUICE[0] + 1, UPPER + 2, 0.6)]
DROPS += [(c + 1, UPPER - 3.2) for c in CRATES_GRANARY + TAR_PITS_GRANARY]
OBJECTS += [drop(i + 1, p) for i, p in enumerate(DROPS)]
assert len(DROPS) == 25



def padded(o):
    return tiled.shifted(o, PAD_LEFT, PAD_TOP)


LAYOUT = ["#" * (WIDTH + PAD_LEFT + PAD_RIGHT)] * PAD_TOP + [
    "#" * PAD_LEFT + row + "#" * PAD_RIGHT for row in LAYOUT]

GROUPS = [
    ("wheel webs", [floor_web(1, WHEEL_WEB, LOWER)]),
    ("lever 1 webs", [floor_web(1, 100, UPPER, loose=True)]),
]


def build():
    tiled.check_bays("level3", BEAMS_LOWER + [WHEEL_WEB] + BEAMS_UPPER + BEAMS_FAR + BEAMS_RACE
                     + BEAMS_GEARS + BEAMS_GRANARY,
                     CRATES_LOWER + CRATES_UPPER + CRATES_GEARS + CRATES_GRANARY,
                     {n: (c0, c1) for n, (c0, c1, _) in WALKERS.items()},
                     {n: c for n, (c, _) in HANGERS.items()})
    groups = [(name, [padded(o) for o in objects]) for name, objects in GROUPS]
    doc = tiled.build_map("level3", LAYOUT, [padded(o) for o in OBJECTS],
                          tileset="../Sprites/mill.tsj", groups=groups)
    return doc


if __name__ == "__main__":
    tiled.run("level3", __doc__.splitlines()[0], build)

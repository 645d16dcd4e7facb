#!/usr/bin/env python3
"""Level 3, the mill: writes Assets/Levels/level3.tmj.

The mill stands still and the spiders have strung it shut. Its halls are rows of bays between
beams that come down to three rows above the floor, and a web closes every gap under a beam:
Yuri tears her way from bay to bay, past spiders walking the bays and spiders dropping on their
threads, and jumps the crates stacked between. The wheel's lever is tangled in webs too: torn,
they switch on the hint about levers, and the lever starts the wheel (she comments on it) and
the lift in the shaft beside it. The lift takes her to the upper hall, more bays, and "lever 1",
itself behind webs; it drives the bridge over the chasm, the only way to the last bays, the
fragment and the level's end. Once "lever 1" is on, the key no longer throws levers here, so
nothing after it needs one.

Usage: python3 tools/levels/level3.py [--out FILE]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402


WIDTH, HEIGHT = 150, 28
# Floors: the surface rows she stands on.
LOWER, UPPER = 22, 10
SHAFT = (51, 53)
CHASM = (104, 116)
END = 147
# Beams: a column of rock from the ceiling down to three rows above the floor, each gap under
# one closed by a web (ids 3002 on; the wheel's web is 3001).
BEAMS_LOWER = [14, 27, 32, 37, 44]
# The beam over the web that tangles the wheel's lever (3001).
WHEEL_WEB = 46
BEAMS_UPPER = [59, 64, 74, 78, 83, 95]
# The far side's first beam stands clear of where her hop off the bridge lands.
BEAMS_FAR = [123, 127, 131, 135, 139, 143]
# Crates two columns wide and one row high, from these columns, with a drop over each. Her jump
# over one needs three columns free before it and four after it, under no beam.
CRATES_LOWER = [21]
CRATES_UPPER = [68, 89]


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
    air(CHASM[1] + 1, 0, END, UPPER - 1)           # beyond it, to the level's end
    for c in BEAMS_LOWER + [WHEEL_WEB]:
        for r in range(12, LOWER - 3):
            g[r][c] = "#"
    for c in BEAMS_UPPER + BEAMS_FAR:
        for r in range(0, UPPER - 3):
            g[r][c] = "#"
    for c in CRATES_LOWER:
        g[LOWER - 1][c] = g[LOWER - 1][c + 1] = "#"
    for c in CRATES_UPPER:
        g[UPPER - 1][c] = g[UPPER - 1][c + 1] = "#"

    def decor(c, r, ch):
        g[r][c] = ch

    for c in (6, 13, 29, 41, 47):
        decor(c, LOWER - 1, "p" if c % 2 else "r")
    for c in (58, 63, 74, 84, 97, 119, 128, 144):
        decor(c, UPPER - 1, "g" if c % 3 else "G")
    for c in (9, 23, 35, 43, 57, 69, 87, 93, 125, 141):
        decor(c, 12 if c < 51 else 0, "V" if c % 2 else "v")
    return ["".join(row) for row in g]


LAYOUT = carve()

YURI = tiled.YURI
LEVEL = 3
BUBBLE = tiled.SPEECH_BUBBLE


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
    """A lever; `reach` widens its trigger area that many cells to the right."""
    props = [("Lever.spiderwebs", webs)]
    if reach:
        props += [("BoxCollider2D.size", json.dumps([240 + reach * 80, 200])),
                  ("BoxCollider2D.offset", json.dumps([reach * 40, 0]))]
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
    # Said as the lever comes into view, and over before she reaches its web.
    tiled.speech("speech webs", (36, 12, 37, LOWER - 1), "level3_webs", 2.0),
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
    {"name": "chasm", "type": "RespawnArea", "cells": (CHASM[0], HEIGHT - 4, CHASM[1], HEIGHT - 3)},
    checkpoint(2, 56, UPPER),
    checkpoint(3, 97, UPPER),
    checkpoint(4, 118, UPPER),
    {"name": "fragment", "type": "Fragment", "point": (129.5, UPPER - 1.1)},
    # The level end, behind the barrier that the fragment opens.
    {"name": "level end", "type": "LevelEnd", "cells": (END - 2, UPPER - 4, END - 1, UPPER - 1),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (END, 0, END, UPPER - 1)},
    *bg_layer("mill hall", (27, 15.8), (4, 12, 50, LOWER - 1), 3),
    *bg_layer("mill loft", (78, 3.8), (54, 0, 103, UPPER - 1), 3),
]

# Spiders in the bays, numbered from the left: walkers on the floor (id: first and last column,
# floor), hanging ones over her way (id: column, floor); none where the lift or the bridge sets
# her down.
WALKERS = {1: (16, 19, LOWER), 3: (39, 42, LOWER), 4: (60, 62, UPPER), 7: (85, 87, UPPER),
           8: (124, 125, UPPER)}
HANGERS = {2: (29, LOWER), 5: (76, UPPER), 6: (80, UPPER), 9: (132, UPPER)}
for n, (c0, c1, floor) in WALKERS.items():
    OBJECTS += walker(n, c0, c1, floor)
for n, (c, floor) in HANGERS.items():
    OBJECTS += hanging(n, c, floor)

OBJECTS += [floor_web(2 + i, c, LOWER) for i, c in enumerate(BEAMS_LOWER)]
OBJECTS += [floor_web(2 + len(BEAMS_LOWER) + i, c, UPPER) for i, c in enumerate(BEAMS_UPPER)]
OBJECTS += [floor_web(2 + len(BEAMS_LOWER) + len(BEAMS_UPPER) + i, c, UPPER)
            for i, c in enumerate(BEAMS_FAR)]

# Moisture: over every crate at the top of her jump, on the floors of the bays, up the shaft on
# the lift's way, over the chasm on the bridge's.
DROPS = [(c + 1, LOWER - 3.2) for c in CRATES_LOWER]
DROPS += [(c + 1, UPPER - 3.2) for c in CRATES_UPPER]
DROPS += [on_floor(c, LOWER, 0.6) for c in (17, 25, 30, 35, 41, 45)]
DROPS += [(SHAFT[1] + 0.4, r) for r in (17.5, 13.5)]
DROPS += [on_floor(c, UPPER, 0.6) for c in (61, 66, 72, 81, 86, 93)]
DROPS += [on_floor(100, UPPER, 2.0)]
DROPS += [(c, UPPER - 0.9) for c in (108.5, 112.5)]
DROPS += [on_floor(c, UPPER, 0.6) for c in (125, 130, 133, 137, 141)]
OBJECTS += [drop(i + 1, p) for i, p in enumerate(DROPS)]
assert len(DROPS) == 25

# Rock round the mill, wide enough that the camera (11 tiles each side of her, 7 above) never
# looks past the map: the layout above is drawn without it and moved in here.
PAD_LEFT, PAD_RIGHT, PAD_TOP = 10, 10, 4


def padded(o):
    return tiled.shifted(o, PAD_LEFT, PAD_TOP)


LAYOUT = ["#" * (WIDTH + PAD_LEFT + PAD_RIGHT)] * PAD_TOP + [
    "#" * PAD_LEFT + row + "#" * PAD_RIGHT for row in LAYOUT]

GROUPS = [
    ("wheel webs", [floor_web(1, WHEEL_WEB, LOWER)]),
    ("lever 1 webs", [floor_web(1, 100, UPPER, loose=True)]),
]


def build():
    tiled.check_bays("level3", BEAMS_LOWER + [WHEEL_WEB] + BEAMS_UPPER + BEAMS_FAR,
                     CRATES_LOWER + CRATES_UPPER,
                     {n: (c0, c1) for n, (c0, c1, _) in WALKERS.items()},
                     {n: c for n, (c, _) in HANGERS.items()})
    groups = [(name, [padded(o) for o in objects]) for name, objects in GROUPS]
    doc = tiled.build_map("level3", LAYOUT, [padded(o) for o in OBJECTS],
                          tileset="../Sprites/mill.tsj", groups=groups)
    return doc


if __name__ == "__main__":
    tiled.run("level3", __doc__.splitlines()[0], build)

#!/usr/bin/env python3
"""Level 3, the mill: writes Assets/Levels/level3.tmj.

The mill stands still and its way up is a lift the wheel drives. Yuri comes into the lower
hall, jumps the spider pits, and finds the wheel's lever tangled in webs: torn, they switch on
the hint about levers, and the lever starts the wheel (she comments on it) and the lift in the
shaft beside it. The lift takes her to the upper hall, where more pits and webs lie before
"lever 1", itself behind webs; it drives the bridge over the chasm, the only way to the
fragment and the level's end. Once "lever 1" is on, the key no longer throws levers here, so
nothing after it needs one.

Usage: python3 tools/levels/level3.py [--out FILE]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402


WIDTH, HEIGHT = 140, 28
# Floors: the surface rows she stands on.
LOWER, UPPER = 22, 10
SHAFT = (51, 53)
CHASM = (104, 116)
PITS_LOWER = [16, 24, 32]
PITS_UPPER = [60, 68, 78, 88]
PITS_FAR = [122, 130]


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
    air(CHASM[1] + 1, 0, 137, UPPER - 1)           # beyond it, to the level's end
    for c in PITS_LOWER:
        air(c, LOWER, c + 2, LOWER + 1)
    for c in PITS_UPPER + PITS_FAR:
        air(c, UPPER, c + 2, UPPER + 1)

    def decor(c, r, ch):
        g[r][c] = ch

    for c in (6, 13, 21, 29, 37, 45):
        decor(c, LOWER - 1, "p" if c % 2 else "r")
    for c in (58, 66, 74, 84, 95, 119, 127, 134):
        decor(c, UPPER - 1, "g" if c % 3 else "G")
    for c in (9, 27, 43, 57, 71, 93, 121):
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


def ceiling_web(number, col, ceiling):
    return web(number, (col + 0.5, ceiling + 1.5))


def spider_pit(number, col, floor):
    return tiled.spider_pit(LEVEL, number, col, floor)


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
    {"name": "fragment", "type": "Fragment", "point": (128, UPPER - 1.1)},
    # The level end, behind the barrier that the fragment opens.
    {"name": "level end", "type": "LevelEnd", "cells": (135, UPPER - 4, 136, UPPER - 1),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (137, 0, 137, UPPER - 1)},
    *bg_layer("mill hall", (27, 15.8), (4, 12, 50, LOWER - 1), 3),
    *bg_layer("mill loft", (78, 3.8), (54, 0, 103, UPPER - 1), 3),
]

for i, c in enumerate(PITS_LOWER):
    OBJECTS += spider_pit(i + 1, c, LOWER)
for i, c in enumerate(PITS_UPPER):
    OBJECTS += spider_pit(i + 4, c, UPPER)
for i, c in enumerate(PITS_FAR):
    OBJECTS += spider_pit(i + 8, c, UPPER)

# Webs from the ceilings between the pits, out of reach of her jumps.
OBJECTS += [ceiling_web(2 + i, c, 12) for i, c in enumerate((8, 12, 21, 29, 36, 44, 47))]
OBJECTS += [ceiling_web(9, c, 0) for c in (108,)]
OBJECTS += [ceiling_web(10 + i, c, 0) for i, c in enumerate((57, 65, 73, 84, 93, 98))]
OBJECTS += [ceiling_web(16 + i, c, 0) for i, c in enumerate((119, 127, 134))]

# Moisture: over every pit on the line of the jump, on the floors, up the shaft on the lift's
# way, over the chasm on the bridge's.
DROPS = [on_floor(c + 1, LOWER, 2.6) for c in PITS_LOWER]
DROPS += [on_floor(c + 1, UPPER, 2.6) for c in PITS_UPPER + PITS_FAR]
DROPS += [on_floor(c, LOWER, 0.6) for c in (11, 20, 29, 38)]
DROPS += [(SHAFT[1] + 0.4, r) for r in (17.5, 13.5)]
DROPS += [on_floor(c, UPPER, 0.6) for c in (57, 64, 72, 83, 92)]
DROPS += [on_floor(100, UPPER, 2.0)]
DROPS += [(c, UPPER - 0.9) for c in (108.5, 112.5)]
# The last one on the arc of her jump over the last pit, into the level end.
DROPS += [on_floor(120, UPPER, 0.6), (133.6, UPPER - 4.5)]
OBJECTS += [drop(i + 1, p) for i, p in enumerate(DROPS)]

# Rock round the mill, wide enough that the camera (11 tiles each side of her, 7 above) never
# looks past the map: the layout above is drawn without it and moved in here.
PAD_LEFT, PAD_RIGHT, PAD_TOP = 10, 10, 4


def padded(o):
    return tiled.shifted(o, PAD_LEFT, PAD_TOP)


LAYOUT = ["#" * (WIDTH + PAD_LEFT + PAD_RIGHT)] * PAD_TOP + [
    "#" * PAD_LEFT + row + "#" * PAD_RIGHT for row in LAYOUT]

GROUPS = [
    ("wheel webs", [floor_web(1, 46, LOWER)]),
    ("lever 1 webs", [floor_web(1, 100, UPPER, loose=True)]),
]


def build():
    groups = [(name, [padded(o) for o in objects]) for name, objects in GROUPS]
    doc = tiled.build_map("level3", LAYOUT, [padded(o) for o in OBJECTS],
                          tileset="../Sprites/mill.tsj", groups=groups)
    return doc


if __name__ == "__main__":
    tiled.run("level3", __doc__.splitlines()[0], build)

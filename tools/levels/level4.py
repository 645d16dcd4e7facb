#!/usr/bin/env python3
"""Level 4, the waterworks: writes Assets/Levels/level4.tmj.

Below the mill the water is led through stone halls. Yuri crosses the entry hall's spider pits
to a wall too high to jump: a fountain beside it shoots her up when she stands on its jet, and
rests at the top long enough to step off. In the upper hall a pipe runs through the rock, too
low for her until the area at its mouth shrinks her (she is drawn inside the pipe's glass); past
it she grows back, and a door takes her down to the far hall. There a platform shuttles over a
deep gap, and at the end a lever starts the lift to the ledge with the fragment and the way
on.

Usage: python3 tools/levels/level4.py [--out FILE]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402


WIDTH, HEIGHT = 156, 28
LOWER, UPPER, LEDGE = 22, 15, 12
# The fountain's shaft beside the wall, the pipe's rock, the gap the platform crosses, the
# lift's shaft at the end.
FOUNTAIN = 38
PIPE = (62, 70)
GAP = (105, 113)
SHAFT = (142, 144)
PITS_ENTRY = [12, 20, 28]
PITS_UPPER = [46, 53]
PITS_FAR = [92, 99, 122, 129, 136]
# Rock round the halls, so the camera never looks past the map.
PAD_LEFT, PAD_RIGHT, PAD_TOP = 10, 10, 4
TILE_UNITS = 80


def carve():
    g = [["#"] * WIDTH for _ in range(HEIGHT)]

    def air(c0, r0, c1, r1):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                g[r][c] = "."

    air(4, 12, FOUNTAIN + 1, LOWER - 1)                 # the entry hall
    air(FOUNTAIN - 2, 4, FOUNTAIN + 1, LOWER - 1)       # the fountain's shaft
    air(FOUNTAIN + 2, 4, 79, UPPER - 1)                 # the upper hall
    for r in range(4, UPPER - 1):                       # the rock the pipe runs through
        for c in range(PIPE[0], PIPE[1] + 1):
            g[r][c] = "#"
    air(84, 12, SHAFT[1], LOWER - 1)                    # the far hall
    air(GAP[0], LOWER, GAP[1], HEIGHT - 3)              # the deep gap
    air(SHAFT[0], 4, SHAFT[1], LOWER)                   # the lift's shaft, one tile deep
    air(SHAFT[1] + 1, 4, 153, LEDGE - 1)                # the ledge at the end
    for c in PITS_ENTRY + PITS_FAR:
        air(c, LOWER, c + 2, LOWER + 1)
    for c in PITS_UPPER:
        air(c, UPPER, c + 2, UPPER + 1)

    def decor(c, r, ch):
        g[r][c] = ch

    for c in (7, 17, 25, 33):
        decor(c, LOWER - 1, "c" if c % 2 else "k")
    for c in (44, 58, 74, 76):
        decor(c, UPPER - 1, "m" if c % 2 else "G")
    for c in (89, 97, 120, 127, 134, 140):
        decor(c, LOWER - 1, "g" if c % 2 else "c")
    for c in (10, 22, 31, 88, 101, 124, 133):
        decor(c, 12, "h")
        decor(c, 13, "e")
    return ["".join(row) for row in g]


LAYOUT = carve()

YURI = tiled.YURI
LEVEL = 4
BUBBLE = tiled.SPEECH_BUBBLE


def world(col, row):
    """World units of a point given in cells of the layout above (before the padding)."""
    return ((col + PAD_LEFT) * TILE_UNITS, (HEIGHT + PAD_TOP - (row + PAD_TOP)) * TILE_UNITS)


def on_floor(col, floor, above=0.0):
    return (col + 0.5, floor - above)


def checkpoint(number, col, floor, first=False):
    return tiled.checkpoint(number, on_floor(col, floor, 1.0), first)


def drop(number, point):
    return tiled.drop(LEVEL, number, point)


def web(number, point):
    return tiled.web(LEVEL, number, point)


def spider_pit(number, col, floor):
    return tiled.spider_pit(LEVEL, number, col, floor)


def route(name, *points):
    return {"name": name, "polyline": list(points)}


def bg_layer(name, centre, area, swing):
    cx, cy = centre
    props = [("BGMovement.waypoints", tiled.waypoints(f"{name} route"))]
    props += [(f"{part}:SpriteRenderer.sprite", "mechanisms/bg_hall")
              for part in ("left", "middle", "right")]
    return [route(f"{name} route", (cx - swing, cy), (cx + swing, cy)),
            {"name": name, "type": "BGLayer", "cells": area, "props": props}]


def door(name, col, floor, to_col, to_floor):
    x, y = world(to_col + 0.5, to_floor - 18 / 16 - 0.05)
    return {"name": name, "type": "Door", "point": on_floor(col, floor, 1.25),
            "props": [("Doors.player", "../Yuri"), ("Doors.x", float(x)), ("Doors.y", float(y))]}


def shrink(name, col, floor, scale):
    return {"name": name, "type": "ShrinkArea", "cells": (col, floor - 4, col, floor - 1),
            "props": [("ShrinkPlayer.changedScale", json.dumps([scale, scale]))]}


jet_low = (FOUNTAIN + 1.5, LOWER)
jet_high = (FOUNTAIN + 1.5, LOWER - 7.5)
platform_left = (GAP[0] + 2.5, LOWER + 0.25)
platform_right = (GAP[0] + 5.5, LOWER + 0.25)
lift_bottom = ((SHAFT[0] + SHAFT[1] + 1) / 2, LOWER + 0.25)
lift_top = (lift_bottom[0], LEDGE)

OBJECTS = [
    tiled.heroine((7.5, LOWER - 18 / 16 - 0.05),
                  tiled.HEROINE_PROPS + tiled.COLLECTOR_PROPS),
    checkpoint(1, 5, LOWER, first=True),
    {"name": "spirit", "type": "Spirit", "point": (10, LOWER - 2.4),
     "props": [("SpiritChecki.player", YURI)]},
    tiled.speech("speech hall", (8, 12, 10, LOWER - 1), "level4_hall", 4.0),
    tiled.speech("speech fountain", (33, 12, 34, LOWER - 1), "level4_fountain", 4.0),
    # The fountain beside the wall: its jet is 600 units, the length its animation is timed for.
    route("jet route", jet_low, jet_high),
    {"name": "fountain", "type": "Fountain", "point": jet_low,
     "props": [("FountainMovement.waypoints", tiled.waypoints("jet route"))]},
    {"name": "basin", "type": "FountainBasin", "point": (FOUNTAIN + 1.5, LOWER + 0.1)},
    checkpoint(2, 42, UPPER),
    {"name": "cog 1", "type": "Cog", "point": (52, 7)},
    {"name": "cog 2", "type": "Cog", "point": (66.5, 8), "props": [("SpiralMovement.speed", -0.4)]},
    # The pipe: in at its mouth she is small enough for it, out past its end she is herself.
    shrink("shrink in", PIPE[0] - 2, UPPER, 0.4),
    *[{"name": f"pipe {i}", "type": "Pipe", "point": (PIPE[0] + 1 + 2 * i, UPPER - 0.5)}
      for i in range(5)],
    tiled.speech("speech pipe", (PIPE[0] + 2, UPPER - 1, PIPE[0] + 3, UPPER - 1), "level4_pipe", 2.0),
    shrink("shrink out", PIPE[1] + 3, UPPER, 1.0),
    door("door down", 77, UPPER, 88, LOWER),
    door("door up", 86, LOWER, 75, UPPER),
    checkpoint(3, 90, LOWER),
    *bg_layer("hall bg", (60, 9), (40, 4, 79, UPPER - 1), 3),
    *bg_layer("far hall bg", (115, 17), (84, 12, 141, LOWER - 1), 3),
    # The platform over the deep gap; falling in starts the level over.
    route("platform route", platform_left, platform_right),
    {"name": "platform", "type": "Platform", "point": platform_left,
     "props": [("WaypointFollower.waypoints", tiled.waypoints("platform route"))]},
    {"name": "flood", "type": "RespawnArea", "cells": (GAP[0], HEIGHT - 4, GAP[1], HEIGHT - 3)},
    checkpoint(4, 118, LOWER),
    # The far hall's arches ring: her steps, jumps and landings echo while she is inside.
    {"name": "hall echo", "type": "HallArea", "cells": (84, 12, 141, LOWER - 1),
     "props": [(f"SetHall.{field}", f"{YURI}/{child}") for field, child in (
         ("footstep1", "footstep 1"), ("footstep2", "footstep 2"), ("footstep3", "footstep 3"),
         ("jumpSnd", "jump 1"), ("jumpSnd2", "jump 2"), ("landingSnd", "land"))]},
    {"name": "cog 3", "type": "Cog", "point": (110, 15)},
    tiled.speech("speech lift", (131, 12, 132, LOWER - 1), "level4_lift", 4.0),
    # The lever at the shaft: thrown from the lift's deck, the lift takes her up at once.
    {"name": "hall lever", "type": "Lever", "point": on_floor(141, LOWER, 0.75),
     "props": [("BoxCollider2D.size", json.dumps([480, 200])),
               ("BoxCollider2D.offset", json.dumps([120, 0]))]},
    route("lift route", lift_bottom, lift_top),
    {"name": "lift", "type": "LeverLift", "point": lift_bottom,
     "props": [("Sleep.leverScript", "../hall lever"),
               ("WaypointFollower.waypoints", tiled.waypoints("lift route"))]},
    {"name": "fragment", "type": "Fragment", "point": on_floor(147, LEDGE, 1.1)},
    # The level end, behind the barrier that the fragment opens.
    {"name": "level end", "type": "LevelEnd", "cells": (151, LEDGE - 4, 152, LEDGE - 1),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (153, 4, 153, LEDGE - 1)},
]

for i, c in enumerate(PITS_ENTRY):
    OBJECTS += spider_pit(i + 1, c, LOWER)
for i, c in enumerate(PITS_UPPER):
    OBJECTS += spider_pit(i + 4, c, UPPER)
for i, c in enumerate(PITS_FAR):
    OBJECTS += spider_pit(i + 6, c, LOWER)

# Webs: from the ceilings between the pits, above the shaft and the ledge, and two in her way
# that she tears with her body (a heart each; checkpoints wait after both).
WEBS = [(c + 0.5, 12 + 1.5) for c in (8, 16, 24, 32)]
WEBS += [(c + 0.5, 4 + 1.5) for c in (43, 50, 57, 74, FOUNTAIN - 1, 147)]
WEBS += [(c + 0.5, 12 + 1.5) for c in (88, 96, 108, 112, 119, 126, 133, 139)]
WEBS += [on_floor(59, UPPER, 1.5), on_floor(133, LOWER, 1.5)]
OBJECTS += [web(i + 1, p) for i, p in enumerate(WEBS)]

DROPS = [on_floor(c + 1, LOWER, 3.3) for c in PITS_ENTRY + PITS_FAR]
DROPS += [on_floor(c + 1, UPPER, 3.3) for c in PITS_UPPER]
DROPS += [on_floor(c, LOWER, 0.6) for c in (10, 18, 26)]
DROPS += [on_floor(c, UPPER, 0.6) for c in (44, 51, 57)]
DROPS += [on_floor(c, LOWER, 0.6) for c in (90, 97, 120, 127)]
DROPS += [on_floor(c, LOWER, 0.6) for c in (134, 140, 141)]
DROPS += [(c, UPPER - 0.45) for c in (PIPE[0] + 1.5, PIPE[0] + 4.5, PIPE[0] + 7.5)]
DROPS += [(FOUNTAIN + 1.5, r) for r in (18.5, 16.5)]
# On the two hops over the gap and on the platform between them.
DROPS += [(105.9, LOWER - 3.6), (110.5, LOWER - 0.8), (111.9, LOWER - 3.7)]
DROPS += [(SHAFT[1] + 0.4, r) for r in (18.5, 15.5)]
DROPS += [on_floor(c, LEDGE, 0.6) for c in (149, 150)]
OBJECTS += [drop(i + 1, p) for i, p in enumerate(DROPS)]


def padded(o):
    return tiled.shifted(o, PAD_LEFT, PAD_TOP)


LAYOUT = ["#" * (WIDTH + PAD_LEFT + PAD_RIGHT)] * PAD_TOP + [
    "#" * PAD_LEFT + row + "#" * PAD_RIGHT for row in LAYOUT]


def build():
    doc = tiled.build_map("level4", LAYOUT, [padded(o) for o in OBJECTS],
                          tileset="../Sprites/hall.tsj")
    return doc


if __name__ == "__main__":
    tiled.run("level4", __doc__.splitlines()[0], build)

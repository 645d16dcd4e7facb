#!/usr/bin/env python3
"""Level 6, the halls: writes Assets/Levels/level6.tmj.

The lair's great halls. Past a strung-shut antechamber lies the mural hall, where Yuri's own
theme plays while she walks through it. Then the disco hall: so tall that the camera steps
back to take it in, its background layers sliding by, with a stepped mound in the middle and
the last fragment floating over its top. A hall of doorways leads on to the end.

The layout is drawn from a floor profile and halls (a ceiling row per run of columns);
doorways are lintels of rock down to three rows above the floor, each closed by a web.

Usage: python3 tools/levels/level6.py [--out FILE]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402

LEVEL = 6
# Columns below count from the first hall; M columns of rock lie beyond either end, so the
# camera (15 columns either side of her in the disco hall) never looks past the map.
M = 16
LENGTH = 134
WIDTH, HEIGHT = LENGTH + 2 * M, 30
PX = 16

# (first column, last column, floor row): the floor profile. Steps up are at most two rows.
FLOOR = [
    (0, 24, 22),      # the antechamber
    (25, 50, 22),     # the mural hall
    (51, 64, 24),     # the disco hall, two rows down
    (65, 68, 22),     # the mound: steps of two rows up...
    (69, 72, 20),
    (73, 76, 18),
    (77, 82, 16),     # its top, under the fragment
    (83, 86, 18),     # ...and down again
    (87, 90, 20),
    (91, 94, 22),
    (95, 101, 24),
    (102, 133, 23),   # the hall of doorways, a step up
]
# (first column, last column, ceiling row).
CEILINGS = [(0, 24, 13), (25, 50, 9), (51, 101, 6), (102, 133, 13)]
DOORWAYS = [19, 23, 26, 34, 42, 49, 54, 98, 105, 108, 111, 114, 117, 120, 123]

DECOR = {
    (3, 21): "p", (8, 21): "c", (14, 21): "g", (28, 21): "k", (31, 21): "m", (38, 21): "c",
    (45, 21): "G", (54, 23): "c", (58, 23): "k", (62, 23): "m", (79, 15): "c", (80, 15): "k",
    (97, 23): "c", (99, 23): "G", (104, 22): "p", (110, 22): "c", (118, 22): "k",
    (126, 22): "m", (131, 22): "c",
    (6, 13): "V", (12, 13): "h", (12, 14): "e", (30, 9): "h", (30, 10): "h", (30, 11): "e",
    (40, 9): "V", (46, 9): "v", (60, 6): "V", (70, 6): "h", (70, 7): "h", (70, 8): "h",
    (70, 9): "e", (88, 6): "V", (96, 6): "v", (110, 13): "v", (128, 13): "V",
}


def run_of(table, col):
    for entry in table:
        if entry[0] <= col <= entry[1]:
            return entry[2]
    return None


def floor_row(col):
    return run_of(FLOOR, col)


def is_air(col, row):
    floor, ceiling = run_of(FLOOR, col), run_of(CEILINGS, col)
    if floor is None:
        return False
    if col in DOORWAYS and row < floor - 3:
        return False
    return ceiling <= row < floor


def layout():
    return ["".join(DECOR.get((c, r), ".") if is_air(c, r) else "#"
                    for c in range(-M, LENGTH + M)) for r in range(HEIGHT)]


def cells(col, above_px):
    """Map cells of a point `above_px` map pixels above the floor at design column `col`."""
    return (col + M + 0.5, floor_row(int(col)) - above_px / PX)


def speech(name, col, key, seconds):
    """A line of Yuri's in her bubble as she walks past `col` (two columns wide, hall high)."""
    c, _ = cells(col, 0)
    top = int(floor_row(col) - 7)
    return tiled.speech(name, (int(c), top, int(c) + 1, floor_row(col) - 1), key, seconds)


YURI = tiled.YURI


def drop(n, col, above_px=8):
    return tiled.drop(LEVEL, n, cells(col, above_px))


def web(n, col):
    return tiled.web(LEVEL, n, cells(col, 24))


def walker(n, c0, c1, baby=False):
    y = cells(c0, 4 if baby else 7)[1]
    return tiled.walker(LEVEL, n, c0 + M + 0.5, c1 + M + 0.5, y, baby)


def checkpoint(n, col, first=False):
    return tiled.checkpoint(n, cells(col, 16), first)


def area(name, kind, c0, c1):
    """A trigger area over whole halls, from the ceiling to the floor."""
    top = min(run_of(CEILINGS, c) for c in range(c0, c1 + 1))
    bottom = max(floor_row(c) for c in range(c0, c1 + 1)) - 1
    return {"name": name, "type": kind, "cells": (c0 + M, top, c1 + M, bottom), "props": [("layer", 2)]}


OBJECTS = [
    tiled.heroine((4.5 + M, 22 - 18 / 16 - 0.05),
                  tiled.HEROINE_PROPS + tiled.COLLECTOR_PROPS),
    checkpoint(1, 2, first=True),
    {"name": "spirit", "type": "Spirit", "point": (9 + M, 22 - 2.4),
     "props": [("SpiritChecki.player", YURI)]},
    # The antechamber: a spider, two doorways.
    *walker(1, 10, 16),
    web(1, 19), web(2, 23),
    # The mural hall: her theme while she is inside; doorways at both ends and two within.
    web(3, 26),
    checkpoint(2, 28),
    speech("speech theme", 29, "level6_theme", 4.0),
    *walker(2, 29, 32, baby=True), web(4, 34), drop(1, 38, 40), *walker(3, 36, 40),
    web(5, 42), *walker(4, 44, 47, baby=True), web(6, 49),
    area("mural", "ThemeArea", 27, 48),
    # The disco hall: the camera widens; the mound in the middle with the fragment above its
    # top; background layers slide by.
    web(7, 54),
    checkpoint(3, 56),
    speech("speech disco", 58, "level6_disco", 4.0),
    *walker(5, 57, 63),
    drop(2, 76, 8), drop(3, 80, 8),
    {"name": "fragment", "type": "Fragment", "point": cells(79.5, 56)},
    *walker(6, 94, 96, baby=True),
    web(8, 98),
    # The disco area is named "disco music": that name widens the camera. Neither area meets
    # an indoor zone's border (there are none here), so two songs never play at once.
    {**area("disco music", "DiscoArea", 56, 96)},
    # The disco hall's own background, sliding the way she walks while she is in the hall.
    {"name": "disco layer route", "polyline": [(68 + M, 12), (88 + M, 12)]},
    {"name": "disco layer", "type": "BGLayer", "cells": (55 + M, 6, 97 + M, 23),
     "props": [("BGMovement.waypoints",
                tiled.waypoints("disco layer route")),
               ("left:SpriteRenderer.sprite", "lair_bg_mid/lair_bg_mid"),
               ("middle:SpriteRenderer.sprite", "lair_bg_mid/lair_bg_mid"),
               ("right:SpriteRenderer.sprite", "lair_bg_mid/lair_bg_mid")]},
    # The hall of doorways: web after web, two spiders, the last drop, the end.
    checkpoint(4, 103),
    web(9, 105), *walker(7, 106, 107, baby=True), web(10, 108), web(11, 111), drop(4, 113),
    web(12, 114), *walker(8, 115, 116), web(13, 117), web(14, 120), web(15, 123),
    # The level end, behind the barrier that the last fragment opens.
    {"name": "level end", "type": "LevelEnd", "cells": (128 + M, 19, 130 + M, 22),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (132 + M, 18, 132 + M, 22)},
]


def build():
    doc = tiled.build_map("level6", layout(), OBJECTS)
    # The lair has its own tiles, in the cave tiles' order.
    doc["tilesets"][0]["source"] = "../Sprites/lair.tsj"
    return doc


if __name__ == "__main__":
    tiled.run("level6", __doc__.splitlines()[0], build)

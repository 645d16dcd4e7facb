#!/usr/bin/env python3
"""Level 5, the nests: writes Assets/Levels/level5.tmj.

Down in the spiders' lair the halls are strung shut: every doorway holds a web, baby spiders
scurry on the floors and nest spiders keep coming back to their nests however often she
knocks them down. The way on runs through a solid wall twice: once by a pair of doors that
move her to the far side (and back), once through a glass pipe so narrow that only a shrunken
Yuri fits; moisture waits inside it. The fragment floats in the last hall before the end.

The layout is drawn from rooms: each hall has a floor row and a ceiling row, doorways are
lintels of rock down to three rows above the floor (a web fills each), walls close a hall.

Usage: python3 tools/levels/level5.py [--out FILE]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402

LEVEL = 5
# Columns below count from the first hall; M columns of rock lie beyond either end, so the
# camera (11 columns either side of her) never looks past the map.
M = 12
LENGTH = 172
WIDTH, HEIGHT = LENGTH + 2 * M, 26
PX = 16

# (first column, last column, floor row, ceiling row): air from the ceiling row to the row
# above the floor. Steps are at most two rows.
HALLS = [
    (0, 30, 18, 9),      # the first hall
    (31, 55, 17, 8),     # the first nest hall, a step up
    (56, 73, 17, 9),     # the door room: a wall closes it
    (79, 110, 18, 9),    # the pipe works: a wall with a pipe through it
    (111, 171, 19, 9),   # the last nest hall, a step down
]
# Doorways: a lintel of rock over these columns down to three rows above the floor.
# A nest spider comes back however often she knocks it down, so its walk ends at least three
# columns before the next doorway: she tears that web out of its reach.
DOORWAYS = [22, 28, 35, 41, 47, 53, 62, 67, 84, 88, 108, 114, 117, 120, 123, 130, 133, 136, 139,
            142, 149, 152]
# The wall between the door room and the pipe works (solid), and the pipe's wall.
DOOR_WALL = (74, 78)
PIPE_WALL = (93, 103)
# The pipe: one row of air through its wall, on the floor of the pipe works.
PIPE_ROW = 17

DECOR = {
    (3, 17): "p", (6, 17): "c", (11, 17): "g", (15, 17): "k", (26, 17): "m",
    (33, 16): "G", (44, 16): "c", (50, 16): "r", (59, 16): "g", (70, 16): "k",
    (81, 17): "m", (86, 17): "c", (90, 17): "G", (106, 17): "p", (112, 18): "c",
    (120, 18): "g", (128, 18): "k", (136, 18): "m", (146, 18): "c", (152, 18): "G",
    (5, 9): "V", (13, 9): "h", (13, 10): "e", (19, 9): "v", (38, 8): "V", (50, 8): "h",
    (50, 9): "e", (64, 9): "v", (82, 9): "V", (100, 9): "h", (100, 10): "h", (100, 11): "e",
    (116, 9): "v", (132, 9): "V", (150, 9): "h", (150, 10): "e", (158, 18): "k", (161, 9): "V",
    (163, 18): "g",
}


def hall(col):
    for h in HALLS:
        if h[0] <= col <= h[1]:
            return h
    return None


def floor_row(col):
    h = hall(col)
    return h[2] if h else None


def is_air(col, row):
    h = hall(col)
    if h is None:
        return False
    _, _, floor, ceiling = h
    if PIPE_WALL[0] <= col <= PIPE_WALL[1]:
        return row == PIPE_ROW
    if col in DOORWAYS and row < floor - 3:
        return False
    return ceiling <= row < floor


def layout():
    rows = []
    for r in range(HEIGHT):
        line = []
        for c in range(-M, LENGTH + M):
            line.append(DECOR.get((c, r), ".") if is_air(c, r) else "#")
        rows.append("".join(line))
    return rows


def cells(col, above_px):
    """Map cells of a point `above_px` map pixels above the floor at design column `col`."""
    return (col + M + 0.5, floor_row(int(col)) - above_px / PX)


def world(col, above_px):
    x, y = cells(col, above_px)
    return [round(x * PX * 5, 2), round((HEIGHT - y) * PX * 5, 2)]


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


def nest(n, nest_col, c0, c1):
    """A nest on the floor and its spider walking from it; knocked down, the spider comes back
    to the nest and walks again."""
    y = cells(c0, 7)[1]
    route = f"nest route {n}"
    return [
        {"name": f"nest {n}", "type": "Nest", "point": cells(nest_col, 6)},
        {"name": route, "polyline": [(c0 + M + 0.5, y), (c1 + M + 0.5, y)]},
        {"name": "nest spider", "type": "NestSpider", "point": (nest_col + M + 0.5, y),
         "props": [("NestSpider.waypoints", tiled.waypoints(route)),
                   ("NestSpider.resetPos", json.dumps(world(nest_col, 7)))]},
    ]


def checkpoint(n, col, first=False):
    return tiled.checkpoint(n, cells(col, 16), first)


def door(name, col, to_col):
    """A door at `col` that moves her to the floor at `to_col` (her centre 90 units up)."""
    x, y = world(to_col, 18)
    c, r = cells(col, 18)
    return {"name": name, "type": "Door", "point": (c, r),
            "props": [("Doors.player", YURI), ("Doors.x", x), ("Doors.y", y)]}


def shrink(name, col, scale):
    c, r = cells(col, 16)
    return {"name": name, "type": "ShrinkArea", "point": (c, r),
            "props": [("ShrinkPlayer.changedScale", json.dumps([scale, scale]))]}


OBJECTS = [
    tiled.heroine((4.5 + M, 18 - 18 / 16 - 0.05),
                  tiled.HEROINE_PROPS + tiled.COLLECTOR_PROPS),
    checkpoint(1, 2, first=True),
    {"name": "spirit", "type": "Spirit", "point": (9 + M, 18 - 2.4),
     "props": [("SpiritChecki.player", YURI)]},
    # The first hall: moisture on the floor and up high, a baby spider, two doorways.
    drop(1, 7), drop(2, 10, 40), drop(3, 14), drop(4, 18, 40),
    *walker(1, 12, 20, baby=True),
    web(1, 22), drop(5, 25), web(2, 28),
    # The first nest hall: two nest spiders that keep coming back, a walker, a baby, four
    # doorways.
    speech("speech nests", 31, "level5_nests", 3.0),
    drop(6, 33, 40), *walker(3, 32, 33, baby=True), web(3, 35),
    *nest(1, 36, 36, 37), drop(7, 38), web(4, 41),
    *walker(2, 43, 45), drop(8, 44, 40), web(5, 47),
    *nest(2, 48, 48, 49), drop(9, 51), web(6, 53),
    checkpoint(2, 57),
    # The door room: two doorways, then the wall; the door moves her through it.
    drop(10, 59), drop(11, 60, 40), *walker(4, 58, 61), web(7, 62), drop(12, 65),
    *walker(5, 64, 66, baby=True), web(8, 67), drop(13, 70, 40),
    speech("speech door", 70, "level5_door", 3.0),
    door("door through", 73, 81),
    door("door back", 79, 71),
    # The pipe works: a walker, two doorways, the wall and its pipe. She shrinks at its mouth,
    # takes the moisture inside and grows back where it ends.
    drop(14, 82), web(9, 84), *walker(6, 85, 87), web(10, 88), drop(15, 90, 40),
    {"name": "pipe grow", "type": "ShrinkArea", "point": cells(89.5, 16),
     "props": [("ShrinkPlayer.changedScale", json.dumps([1, 1]))]},
    speech("speech pipe", 90, "level5_pipe", 3.0),
    shrink("pipe shrink", 92, 0.4),
    *[{"name": f"pipe {i}", "type": "Pipe", "point": (93 + M + 1 + i * 2, PIPE_ROW + 0.5)}
      for i in range(0, 6)],
    drop(16, 95, 8), drop(17, 98, 8), drop(18, 101, 8),
    shrink("pipe end", 104, 1),
    checkpoint(3, 106),
    web(11, 108),
    # The last nest hall: doorway after doorway, babies, walkers and two nests; the fragment.
    speech("speech small", 110, "level5_small", 3.0),
    drop(19, 112), *walker(7, 110, 112), web(12, 114), *walker(8, 115, 116, baby=True),
    web(13, 117), drop(20, 118, 40), web(14, 120), *walker(9, 121, 122), web(15, 123),
    *nest(3, 124, 124, 126), drop(21, 127), checkpoint(4, 128), web(16, 130),
    *walker(10, 131, 132, baby=True), web(17, 133), drop(22, 134, 40), web(18, 136),
    *walker(11, 137, 138), web(19, 139), drop(23, 140), web(20, 142),
    *nest(4, 143, 143, 145), drop(24, 146, 40), web(21, 149),
    *walker(12, 150, 151, baby=True), web(22, 152), drop(25, 153), drop(26, 154, 40),
    {"name": "fragment", "type": "Fragment", "point": cells(147, 56)},
    # The level end, behind the barrier that the fragment opens.
    # Far enough past the last spider that one knocked down there has fallen (2.4 s) before
    # she leaves: a kill counts at the end of its fall.
    {"name": "level end", "type": "LevelEnd", "cells": (166 + M, 15, 168 + M, 18),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (170 + M, 14, 170 + M, 18)},
]


def build():
    doc = tiled.build_map("level5", layout(), OBJECTS)
    # The lair has its own tiles, in the cave tiles' order.
    doc["tilesets"][0]["source"] = "../Sprites/lair.tsj"
    return doc


if __name__ == "__main__":
    tiled.run("level5", __doc__.splitlines()[0], build)

#!/usr/bin/env python3
"""Level 2, the spiders' galleries: writes Assets/Levels/level2.tmj.

The cave goes on from where Level 1 ended. Webs close the low doorways (the attack tears them;
running into one costs a heart), spiders hang on their threads in the high halls and walk the
floors, and three stretches of loose ceiling come down when she runs under them. From the left:
a start hall, a corridor of webs, the hall of hanging spiders, the first rockfall, the climb,
the second hall of hanging spiders with the second rockfall, a drop into the lower gallery with
the third, and the tunnel on.

Usage: python3 tools/levels/level2.py [--out FILE]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402

WIDTH, HEIGHT = 184, 24
LEVEL = 2
# World units per cell (docs/levels.md).
UNITS = 80

# Air of each stretch: first column, last column, top row, floor row (the first rock row).
HALLS = [
    (3, 24, 8, 15),     # start hall
    (25, 40, 12, 15),   # corridor of webs
    (41, 72, 4, 15),    # hall of hanging spiders
    (73, 97, 9, 15),    # first rockfall
    (98, 104, 7, 13),   # a step up
    (105, 122, 5, 11),  # the climb's top
    (123, 146, 3, 11),  # second hall of hanging spiders, second rockfall
    (147, 149, 3, 9),   # the drop
    (147, 168, 9, 17),  # the lower gallery, third rockfall
    (169, 180, 13, 17), # the tunnel on
]

# Doorways a web closes: (column, floor row). Rock comes down to 3 cells above the floor
# around it, so she cannot jump over the web.
# Harms keep two tiles apart, a spider's whole walk or thread counted: one step never meets two.
WEB_GATES = [(30, 15), (37, 15), (70, 15), (94, 15), (100, 13), (113, 11), (117, 11),
             (121, 11), (125, 11), (133, 11), (145, 11), (152, 17), (166, 17), (170, 17),
             (174, 17)]

# Hanging spiders: (column, highest row, lowest row of the spider's centre).
HANGING = [(45, 6, 13.6), (52, 5.5, 13.6), (59, 6.5, 13.6), (129, 4.5, 9.6), (137, 4, 9.6)]
# Walking spiders: (first column, last column, floor row) of the patrol, clear of the threads and
# the doorways.
WALKING = [(63, 66, 15), (107, 109, 11), (156, 158, 17)]

# Rockfalls: trigger columns, rock columns, the row the rocks wait in, the floor row.
ROCKFALLS = [
    ((76, 77), (80, 83, 86, 89), 9.6, 15),
    ((134, 134), (141,), 3.6, 11),
    ((150, 150), (162,), 9.6, 17),
]


def layout():
    rows = [["#"] * WIDTH for _ in range(HEIGHT)]
    for c0, c1, top, floor in HALLS:
        for r in range(top, floor):
            for c in range(c0, c1 + 1):
                rows[r][c] = "."
    for col, floor in WEB_GATES:
        for c in (col - 1, col, col + 1):
            for r in range(0, floor - 3):
                rows[r][c] = "#"
    decorate(rows)
    return ["".join(r) for r in rows]


def decorate(rows):
    """Grass and crystals on floors, stalactites and moss under ceilings, by a fixed pattern;
    nothing where the heroine starts, webs stand or spiders walk past."""
    keep_clear = {c for col, _ in WEB_GATES for c in (col - 1, col, col + 1)}
    for c in range(1, WIDTH - 1):
        if c in keep_clear:
            continue
        h = (c * 2654435761) % 97
        for r in range(1, HEIGHT - 1):
            air, below, above = rows[r][c] == ".", rows[r + 1][c], rows[r - 1][c]
            if air and below == "#" and h % 5 == 0:
                rows[r][c] = "gGckmp"[h % 6]
            elif air and above == "#" and h % 7 == 3 and rows[r + 1][c] == ".":
                if h % 3 == 0 and rows[r + 2][c] == ".":
                    rows[r][c] = "h"
                    rows[r + 1][c] = "e"
                else:
                    rows[r][c] = "Vv"[h % 2]


def cells_to_world(x, y):
    return [round(x * UNITS, 2), round((HEIGHT - y) * UNITS, 2)]


def spider_objects():
    out = []
    n = 0
    for col, top, bottom in HANGING:
        n += 1
        sid = LEVEL * 1000 + n
        route = f"thread {sid}"
        out.append({"name": route, "polyline": [(col + 0.5, top), (col + 0.5, bottom)]})
        # The attack knows a spider by its name: exactly "spider".
        out.append({"name": "spider", "type": "HangingSpider", "point": (col + 0.5, top),
                    "props": [("EnemyMovement.waypoints",
                               f'["../{route}/point 0", "../{route}/point 1"]'),
                              ("SpiderId.id", sid)]})
    for c0, c1, floor in WALKING:
        n += 1
        sid = LEVEL * 1000 + n
        route = f"patrol {sid}"
        y = floor - 0.5
        out.append({"name": route, "polyline": [(c1 + 0.5, y), (c0 + 0.5, y)]})
        out.append({"name": "spider", "type": "Spider", "point": (c0 + 0.5, y),
                    "props": [("EnemyMovement.waypoints",
                               f'["../{route}/point 0", "../{route}/point 1"]'),
                              ("SpiderId.id", sid)]})
    return out


def web_objects():
    return [{"name": f"web {LEVEL * 1000 + i}", "type": "Web", "point": (col + 0.5, floor - 1.5),
             "props": [("SpiderWebId.id", LEVEL * 1000 + i)]}
            for i, (col, floor) in enumerate(WEB_GATES, start=1)]


def rockfall_objects():
    out = []
    for k, (trigger, rocks, wait_row, floor) in enumerate(ROCKFALLS, start=1):
        out += tiled.rockfall(k, trigger, rocks, wait_row, floor, cells_to_world)
    return out


YURI = tiled.YURI

# Checkpoints: (number, column, floor row); the first lights as the level starts.
CHECKPOINTS = [(1, 11, 15), (2, 74, 15), (3, 124, 11), (4, 148, 17)]

# Moisture drops: (number, column, row of the drop's centre). Some hang under the threads of
# the hanging spiders, some sit where the rocks come down, three wait on the climb.
DROPS = [
    (1, 18, 14.2), (2, 22, 12.6), (3, 33.5, 14.2), (4, 45.5, 12.6), (5, 52.5, 14.2),
    (6, 59.5, 12.6), (7, 81.5, 14.2), (8, 87.5, 14.2), (9, 101.5, 11.8), (10, 111, 10.2),
    (11, 115, 8.6), (12, 129.5, 10.2), (13, 137.5, 8.6), (14, 141.5, 10.2), (15, 157, 16.2),
    (16, 162.5, 16.2), (17, 168, 14.6),
]


def checkpoint(number, column, floor):
    return tiled.checkpoint(number, (column + 0.5, floor - 1), first=number == 1)


def drop(number, column, row):
    return tiled.drop(LEVEL, number, (column, row))


OBJECTS = [
    # Her collider's centre, about 90 units (18 px) above the floor of row 15.
    tiled.heroine((8.5, 15 - 18 / 16 - 0.05),
                  tiled.HEROINE_PROPS + tiled.COLLECTOR_PROPS),
    {"name": "spirit", "type": "Spirit", "point": (14, 12.6), "props": [("SpiritChecki.player", YURI)]},
    # The fragment floats at the tunnel's mouth, in her way.
    {"name": "fragment", "type": "Fragment", "point": (172, 16.1)},
    # The level end, behind the barrier that the fragment opens.
    {"name": "level end", "type": "LevelEnd", "cells": (176, 13, 178, 16),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (180, 13, 180, 16)},
    {"name": "dark ahead", "type": "TunnelDarkRight", "point": (179, 15)},
] + [checkpoint(*c) for c in CHECKPOINTS] + [drop(*d) for d in DROPS] + web_objects() + \
    spider_objects() + rockfall_objects()


def build():
    return tiled.build_map("level2", layout(), OBJECTS)


if __name__ == "__main__":
    tiled.run("level2", __doc__.splitlines()[0], build)

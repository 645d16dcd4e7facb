#!/usr/bin/env python3
"""Level 7, the open air: writes Assets/Levels/level7.tmj.

Yuri steps out of the caves into a still, moonlit night (no wind: the world is waiting). The
path climbs a grassy hill in steps, past webs and the spiders that guard them, to a quiet
hilltop where the voice and she have their long talk under the stars (the screen fades while
time passes). Then it runs down the far side in terraces, over a dip, to the old well that
leads into the boss spider's lair. No counter and no fragment here: every fragment is home.

The layout is drawn from a ground profile (the height of the grass per run of columns) with
overhangs and decorations added, so the hill reads as one slope.

Usage: python3 tools/levels/level7.py [--out FILE]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402

# Columns below are counted from the cliff on the left; SHIFT more columns of rock lie beyond
# each cliff, so the camera (11 columns either side of her) never looks past the map.
SHIFT = 10
WIDTH, HEIGHT = 146 + 2 * SHIFT, 26

# (first column, last column, the row of the grass): rock from that row down. Steps up are at
# most two rows, so every one is a plain jump; the dip at 80-82 is two rows deep.
PROFILE = [
    (-SHIFT, 3, 0),   # the cliff on the left
    (4, 20, 19),      # the cave mouth and the meadow
    (21, 29, 18),
    (30, 39, 17),
    (40, 41, 16),
    (42, 46, 15),     # the hilltop, where the talk begins
    (47, 66, 14),     # the crest: the step stops her while she listens
    (67, 72, 16),
    (73, 79, 17),
    (80, 82, 19),     # the dip
    (83, 96, 17),
    (97, 108, 18),
    (109, 122, 19),
    (123, 140, 20),   # the well's yard
    (141, 145 + SHIFT, 0),    # the cliff on the right
]
# Rock above the cave mouth she comes out of: columns 4-11 down to row 15, so the mouth is
# three rows high and the first web closes it.
OVERHANG = (4, 11, 15)
# Rock arches over the path, (first column, last column) on one run of the profile: five rows
# of rock with an opening of three rows (240 units) under them, which a web fills. She cannot
# jump over a web there, nor onto an arch (its top is eight rows above the path). An arch ends
# at least two columns before a step up: she is wider than one, and under the arch she could
# not jump the step. For the same reason an arch starts at least two columns after a step down.
ARCHES = [(23, 27), (33, 37), (53, 57), (62, 66), (69, 72), (91, 95), (101, 105), (126, 132)]

# Decorations by (column, row): grass and flowers stand on the grass row, moss hangs under the
# overhang.
DECOR = {
    (6, 18): "p", (9, 18): "g", (13, 18): "G", (15, 18): "c", (18, 18): "g",
    (23, 17): "G", (26, 17): "k", (31, 16): "g", (34, 16): "c", (36, 16): "G",
    (43, 14): "g", (45, 14): "G", (49, 13): "c", (51, 13): "k", (59, 13): "G",
    (61, 13): "c", (69, 15): "G", (75, 16): "r", (77, 16): "g",
    (85, 16): "G", (88, 16): "c", (93, 16): "g", (99, 17): "k", (104, 17): "G",
    (111, 18): "g", (115, 18): "c", (119, 18): "G", (125, 19): "p", (128, 19): "g",
    (137, 19): "G", (139, 19): "m",
    (5, 16): "h", (5, 17): "e", (8, 16): "v",
}


def ground_row(col):
    for c0, c1, row in PROFILE:
        if c0 <= col <= c1:
            return row
    raise ValueError(col)


def in_arch(col, row):
    for a0, a1 in ARCHES:
        if a0 <= col <= a1:
            top = ground_row(a0) - 8
            return top <= row <= top + 4
    return False


def layout():
    rows = []
    for r in range(HEIGHT):
        line = []
        for c in range(-SHIFT, WIDTH - SHIFT):
            o0, o1, orow = OVERHANG
            rock = r >= ground_row(c) or (o0 <= c <= o1 and r <= orow) or in_arch(c, r)
            line.append("#" if rock else DECOR.get((c, r), "."))
        rows.append("".join(line))
    return rows


YURI = tiled.YURI


def checkpoint(number, col, first=False):
    # The post's picture is 32 px high: its centre 16 px above the grass.
    return tiled.checkpoint(number, (col + SHIFT + 0.5, standing(col, 16)), first)


def standing(col, height_px):
    """The y (in cells) of a point `height_px` map pixels above the grass at `col`."""
    return ground_row(int(col)) - height_px / 16


def spider(n, c0, c1):
    """An ordinary spider walking between columns c0 and c1 on the grass there."""
    y = standing(c0, 7)
    route = f"spider {n} route"
    return [
        {"name": route, "polyline": [(c0 + SHIFT, y), (c1 + SHIFT, y)]},
        # Spiders are known by their name: every one is "spider".
        {"name": "spider", "type": "Spider", "point": (c0 + SHIFT + 0.5, y),
         "props": [("SpiderId.id", 7000 + n),
                   ("EnemyMovement.waypoints", tiled.waypoints(route))]},
    ]


def web(n, col):
    """A web across the path (240 units high), its foot on the grass."""
    return tiled.web(7, n, (col + SHIFT + 0.5, standing(col, 24)))


OBJECTS = [
    # Her collider's centre, about 90 units (18 px) above the grass, under the cave mouth.
    # Her hearts on the level's interface and the shared speech bubble. No counter and no
    # fragment here.
    tiled.heroine((7.5 + SHIFT, 19 - 18 / 16 - 0.05),
                  tiled.HEROINE_PROPS + [("ItemCollector.speechBubble", tiled.SPEECH_BUBBLE)]),
    # She steps out beside the first checkpoint; the spirit waits at the next one along.
    checkpoint(1, 5, first=True),
    {"name": "spirit", "type": "Spirit", "point": (14 + SHIFT, 16.6),
     "props": [("SpiritChecki.player", YURI)]},
    # The cave mouth, closed by the first web; a spider on the meadow beyond.
    web(1, 10),
    *spider(1, 13, 19),
    # The climb: webs in the arches on the first two steps.
    web(2, 25),
    web(3, 35),
    checkpoint(2, 40),
    # The hilltop: the talk well away from any patrol (the nearest walk 13-19 and 59-61). She
    # may still be running when it begins: the step of the crest stops her, short of any harm.
    {"name": "hilltop dialogue", "type": "Level7Dialogue", "cells": (44 + SHIFT, 9, 45 + SHIFT, 14),
     "props": [("layer", 2)]},
    web(4, 55),
    *spider(3, 59, 61),
    web(5, 64),
    # Down the far side: terraces, the dip, webs in the arches between.
    web(6, 70),
    *spider(2, 74, 78),
    checkpoint(3, 83),
    *spider(4, 84, 89),
    web(7, 93),
    web(8, 103),
    *spider(5, 110, 120),
    checkpoint(4, 121),
    # The last arch is a short tunnel to the well, with two webs in it.
    web(9, 127),
    web(10, 131),
    # The old well, and where the level will end.
    # The level end at the well. No fragment here, so no barrier: it would never open.
    {"name": "level end", "type": "LevelEnd", "cells": (133 + SHIFT, 15, 135 + SHIFT, 19),
     "props": [("EndLevel.player", YURI), ("barrier:BoxCollider2D.enabled", False),
               ("barrier:SpriteRenderer.enabled", False)]},
    {"name": "end wall", "type": "Wall", "cells": (138 + SHIFT, 14, 138 + SHIFT, 19)},
]


def build():
    doc = tiled.build_map("level7", layout(), OBJECTS)
    # The open air has its own tiles, in the cave tiles' order.
    doc["tilesets"][0]["source"] = "../Sprites/outdoors.tsj"
    return doc


if __name__ == "__main__":
    tiled.run("level7", __doc__.splitlines()[0], build)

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

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402

# Columns below are counted from the cliff on the left; SHIFT more columns of rock lie beyond
# each cliff, so the camera (11 columns either side of her) never looks past the map.
SHIFT = 10
WIDTH, HEIGHT = 370 + 2 * SHIFT, 26

# (first column, last column, the row of the grass): rock from that row down. Steps up are at
# most two rows, so every one is a plain jump.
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
    (83, 100, 17),
    (101, 102, 18),   # the bramble hollows: one row deep, brambles at the bottom
    (103, 109, 17),
    (110, 112, 18),
    (113, 137, 17),   # under the loose shelf
    (138, 141, 15),   # the stair of rocks up to the ridge
    (142, 145, 13),
    (146, 149, 11),
    (150, 190, 9),    # the high ridge, the valley below
    (191, 200, 24),   # the gorge the raft crosses (DEPTHS)
    (201, 215, 9),    # the far ridge
    (216, 218, 24),   # the broken ridge: rock stacks over the depths, a jump from each
    (219, 223, 9),
    (224, 226, 24),
    (227, 231, 8),
    (232, 234, 24),
    (235, 240, 9),
    (241, 244, 11),   # down again, a step at a time
    (245, 248, 13),
    (249, 252, 15),
    # The lower meadow: the bramble run, the lift at the cliff's foot. The run's hollows lie
    # nine columns apart or more: her full jump from the edge of one (seven tiles) comes down a
    # tile short of the next.
    (253, 261, 17),
    (262, 263, 18),
    (264, 270, 17),
    (271, 272, 18),
    (273, 279, 17),
    (280, 282, 18),
    (283, 289, 16),   # a mound between the hollows
    (290, 291, 18),
    (292, 298, 17),
    (299, 301, 18),
    (302, 322, 17),
    (323, 369, 9),    # the last height: the well's yard on top
    (370, 369 + SHIFT, 0),    # the cliff on the right
]
# The bramble hollows (first column, last column) on the meadow past the third checkpoint and
# on the lower meadow: a jump clears each, and each is one patch of brambles.
THORNS = [(101, 102), (110, 112), (262, 263), (271, 272), (280, 282), (290, 291), (299, 301)]
# Rock that hangs over the path, (first column, last column, top row, bottom row): the cave
# mouth she comes out of (three rows high, the first web closes it), and the loose shelf whose
# rocks come down as she runs under it (five rows of air beneath, high enough to jump in).
OVERHANGS = [(4, 11, 0, 15), (119, 134, 7, 11)]
# Rock arches over the path, (first column, last column) on one run of the profile: five rows
# of rock with an opening of three rows (240 units) under them, which a web fills. She cannot
# jump over a web there, nor onto an arch (its top is eight rows above the path). An arch ends
# at least two columns before a step up: she is wider than one, and under the arch she could
# not jump the step. For the same reason an arch starts at least two columns after a step down.
ARCHES = [(23, 27), (33, 37), (49, 53), (62, 66), (69, 72), (92, 96), (176, 180), (354, 362)]
# The rockfall under the shelf: her trigger, the columns the rocks come down on, the row they
# wait in (just under the shelf) and the grass they land on. Each rock is down before she gets
# there at a run; one who stops under the shelf is hit.
ROCKFALL_TRIGGER = (120, 121)
ROCKS = [124, 127, 130, 133]
ROCK_ROW = 12.6
# The raft over the gorge: it shuttles between the two ridges, flush with each; a fall into
# the gorge ends in the bog at its bottom, and she starts again at the checkpoint before it.
GORGE = (191, 200)
RIDGE = 9
# The gaps of the broken ridge, each jumped from the stack before it; a fall ends in the bog
# and starts her again at the checkpoint past the raft.
GAPS = [(216, 218), (224, 226), (232, 234)]
# Rows of the grass at or below this are the depths: she never walks there.
DEPTHS = 24
# The lift against the cliff at the lower meadow's end, (first column, last column) of its
# shaft: it rides between the meadow and the last height, flush with each.
SHAFT = (320, 322)
MEADOW, HEIGHTS = 17, 9

# Decorations by (column, row): grass and flowers stand on the grass row, moss hangs under the
# overhang.
DECOR = {
    (6, 18): "p", (9, 18): "g", (13, 18): "G", (15, 18): "c", (18, 18): "g",
    (23, 17): "G", (26, 17): "k", (31, 16): "g", (34, 16): "c", (36, 16): "G",
    (43, 14): "g", (45, 14): "G", (49, 13): "c", (51, 13): "k", (59, 13): "G",
    (61, 13): "c", (69, 15): "G", (75, 16): "r", (77, 16): "g",
    (85, 16): "G", (88, 16): "c", (93, 16): "g", (98, 16): "k", (105, 16): "G",
    (107, 16): "p", (115, 16): "g", (117, 16): "r", (123, 16): "p", (129, 16): "r",
    (136, 16): "G", (139, 14): "g", (143, 12): "c", (148, 10): "G",
    (152, 8): "g", (155, 8): "m", (158, 8): "G", (163, 8): "c", (167, 8): "g",
    (171, 8): "k", (178, 8): "g", (184, 8): "G", (188, 8): "p",
    (203, 8): "G", (206, 8): "c", (210, 8): "g", (213, 8): "m", (221, 8): "g",
    (228, 7): "k", (236, 8): "G", (239, 8): "p", (242, 10): "g", (246, 12): "G",
    (250, 14): "c", (255, 16): "g", (258, 16): "G", (266, 16): "p", (275, 16): "g",
    (285, 15): "k", (294, 16): "G", (302, 16): "g", (306, 16): "c", (311, 16): "G",
    (315, 16): "p", (326, 8): "G", (329, 8): "g", (332, 8): "c", (348, 8): "g",
    (351, 8): "G", (354, 8): "p", (357, 8): "g", (365, 8): "G", (368, 8): "m",
    (5, 16): "h", (5, 17): "e", (8, 16): "v", (121, 12): "v", (126, 12): "h", (126, 13): "e",
    (132, 12): "v",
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


def overhung(col, row):
    return any(c0 <= col <= c1 and r0 <= row <= r1 for c0, c1, r0, r1 in OVERHANGS)


def layout():
    rows = []
    for r in range(HEIGHT):
        line = []
        for c in range(-SHIFT, WIDTH - SHIFT):
            rock = r >= ground_row(c) or overhung(c, r) or in_arch(c, r)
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


def speech(name, col, key):
    """A line she says as she passes column `col`, four seconds long."""
    row = ground_row(col)
    return tiled.speech(name, (col + SHIFT, row - 4, col + SHIFT + 1, row - 1), key, 4.0)


def thorns(c0, c1):
    """One patch of brambles over a hollow's floor, from its left edge; the picture is 12 px
    high, its centre 6 px above the floor."""
    n = c1 - c0 + 1
    return {"name": f"brambles {c0}", "type": "Brambles",
            "point": (c0 + SHIFT, standing(c0, 6)),
            "props": [("BoxCollider2D.size", json.dumps([n * 80 - 20, 36])),
                      ("BoxCollider2D.offset", json.dumps([n * 40, -12])),
                      *[(f"tile {k}:SpriteRenderer.enabled", True) for k in range(n)]]}


def rockfall():
    out = []
    names = []
    floor = ground_row(ROCKS[0])
    for j, col in enumerate(ROCKS, start=1):
        rock, landing = f"rock {j}", f"rock landing {j}"
        start = (col + SHIFT + 0.5, ROCK_ROW)
        out.append({"name": landing, "type": "RockLanding", "point": (start[0], floor - 0.3)})
        out.append({"name": rock, "type": "Rock", "point": start,
                    "props": [("FallingRock.targetposition", f"../{landing}"),
                              ("FallingRock.originalPosition",
                               str([start[0] * 80, (HEIGHT - ROCK_ROW) * 80])),
                              ("FallingRock.impact", f"../{landing}"),
                              ("FallingRock.dust", f"../{landing}")]})
        names.append(f'"../{rock}"')
    t0, t1 = ROCKFALL_TRIGGER
    out.append({"name": "rockfall", "type": "RockfallTrigger",
                "cells": (t0 + SHIFT, floor - 3, t1 + SHIFT, floor - 1),
                "props": [("RockfallTrigger.rocks", "[" + ", ".join(names) + "]")]})
    return out


def raft():
    # The platform is 200 units (2.5 columns) wide and its top lies flush with the ridges.
    g0, g1 = GORGE
    left = (g0 + SHIFT + 1.25 + 0.05, RIDGE + 0.25)
    right = (g1 + SHIFT + 1 - 1.25 - 0.05, RIDGE + 0.25)
    return [
        {"name": "raft route", "polyline": [left, right]},
        {"name": "raft", "type": "Platform", "point": left,
         "props": [("WaypointFollower.waypoints", tiled.waypoints("raft route"))]},
        bog(g0, g1),
    ]


def bog(c0, c1):
    """The bog over the whole floor of a gorge or a gap, from its left edge, one harm: a fall
    there is the end of her, and she starts again at the last checkpoint she lit."""
    n = c1 - c0 + 1
    return {"name": f"bog {c0}", "type": "Bog", "point": (c0 + SHIFT, DEPTHS - 4 / 16),
            "props": [("BoxCollider2D.size", json.dumps([n * 80, 30])),
                      ("BoxCollider2D.offset", json.dumps([n * 40, 0])),
                      *[(f"tile {k}:SpriteRenderer.enabled", True) for k in range(n)]]}


def depths():
    return [bog(c0, c1) for c0, c1 in GAPS]


def lift():
    # The platform's top lies flush with the meadow at the bottom and the height at the top.
    x = (SHAFT[0] + SHAFT[1] + 1) / 2 + SHIFT
    return [
        {"name": "lift route", "polyline": [(x, MEADOW + 0.25), (x, HEIGHTS + 0.25)]},
        {"name": "lift", "type": "Platform", "point": (x, MEADOW + 0.25),
         "props": [("WaypointFollower.waypoints", tiled.waypoints("lift route"))]},
    ]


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
    *spider(1, 16, 19),
    # The climb: webs in the arches on the first two steps.
    web(2, 25),
    web(3, 35),
    checkpoint(2, 40),
    # The hilltop: the talk well away from any patrol (the nearest walk 13-19 and 59-61). She
    # may still be running when it begins: the step of the crest stops her, short of any harm.
    {"name": "hilltop dialogue", "type": "Level7Dialogue", "cells": (44 + SHIFT, 9, 45 + SHIFT, 14),
     "props": [("layer", 2)]},
    # Past the talk a checkpoint, so a fall after it never asks her to hear it again.
    checkpoint(3, 47),
    web(4, 51),
    *spider(3, 57, 59),
    web(5, 64),
    # Down the far side: terraces, the dip, webs in the arches between.
    web(6, 70),
    *spider(2, 76, 79),
    checkpoint(4, 83),
    # Clear of where she lands from the dip.
    *spider(4, 88, 89),
    web(7, 94),
    # The bramble hollows, then the loose shelf: its trigger where no spider walks.
    *[thorns(c0, c1) for c0, c1 in THORNS],
    *rockfall(),
    # The stair of rocks up to the ridge, and along it, high and quiet over the valley, the
    # web in the ridge's arch.
    checkpoint(5, 136),
    speech("speech view", 152, "level7_view"),
    web(8, 178),
    checkpoint(6, 186),
    speech("speech raft", 187, "level7_raft"),
    *raft(),
    # The broken ridge past the raft, and down to the lower meadow with its bramble run.
    checkpoint(7, 204),
    *depths(),
    checkpoint(8, 255),
    # The lift up the cliff to the last height, where a spider walks before the well.
    checkpoint(9, 317),
    *lift(),
    checkpoint(10, 326),
    *spider(5, 335, 345),
    # The last arch is a short tunnel to the well, with two webs in it.
    web(9, 355),
    web(10, 361),
    # The old well, and where the level will end.
    # The level end at the well. No fragment here, so no barrier: it would never open.
    {"name": "level end", "type": "LevelEnd", "cells": (363 + SHIFT, 4, 365 + SHIFT, 8),
     "props": [("EndLevel.player", YURI), ("barrier:BoxCollider2D.enabled", False),
               ("barrier:SpriteRenderer.enabled", False)]},
    {"name": "end wall", "type": "Wall", "cells": (367 + SHIFT, 3, 367 + SHIFT, 8)},
]


def check():
    """The rules of a fair climb: a step up is at most two rows (a plain jump), a gap in the
    ground at most three columns (a jump from a run clears five), except the cliff the lift
    climbs and the gorge the raft crosses, and an arch stands clear of the steps by two columns
    (under it she could not jump)."""
    walked = PROFILE[1:-1]
    for (a0, a1, ra), (b0, b1, rb) in zip(walked, walked[1:]):
        if ra < DEPTHS and rb < DEPTHS and ra - rb > 2 and b0 != SHAFT[1] + 1:
            raise tiled.LayoutError(f"level7: the step up at column {b0} is {ra - rb} rows high")
        if rb >= DEPTHS and b1 - b0 + 1 > 3 and (b0, b1) != GORGE:
            raise tiled.LayoutError(f"level7: the gap at columns {b0}-{b1} is too wide to jump")
    for a0, a1 in ARCHES:
        for c0, c1, row in walked:
            near_up = c0 in range(a1 + 1, a1 + 3) and row < ground_row(a1)
            near_down = c1 in range(a0 - 2, a0) and row < ground_row(a0)
            if near_up or near_down:
                raise tiled.LayoutError(f"level7: the arch at columns {a0}-{a1} stands on a step")


def build():
    check()
    doc = tiled.build_map("level7", layout(), OBJECTS)
    # The open air has its own tiles, in the cave tiles' order.
    doc["tilesets"][0]["source"] = "../Sprites/outdoors.tsj"
    return doc


if __name__ == "__main__":
    tiled.run("level7", __doc__.splitlines()[0], build)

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
# Where each part of the way starts; a part's objects count from its start. Harms on her way
# lie at least three columns apart (half a second of her run), so no single step, jump or
# landing meets two, and a checkpoint comes after every few of them.
NESTS = 31        # the first nest hall
CLIMB = 91        # the brood climb up to the lookout and down again
DOOR_ROOM = 151   # the door room, then the wall the doors go through
WORKS = 186       # the pipe works
BRAMBLES = 228    # the bramble run: brambles across the floor to be jumped
NURSERY = 294     # the sealed nursery: in by a door, up its steps, out by a pipe
LARDER = 337      # the larder: down to a deep gallery of tar pits and up again
LAST = 399        # the last nest hall
RIM = LAST + 90   # the rim: up to a ledge over the halls and the way out
LENGTH = RIM + 54
WIDTH, HEIGHT = LENGTH + 2 * M, 32
PX = 16

# (first column, last column, floor row, ceiling row): air from the ceiling row to the row
# above the floor. Steps are at most two rows.
HALLS = [
    (0, NESTS - 1, 18, 9),        # the first hall
    (NESTS, CLIMB - 1, 17, 8),    # the first nest hall, a step up
    # The brood climb: steps of two rows up to the lookout, high under a tall vault, and down.
    (CLIMB, CLIMB + 3, 17, 8),
    (CLIMB + 4, CLIMB + 9, 15, 3),
    (CLIMB + 10, CLIMB + 15, 13, 3),
    (CLIMB + 16, CLIMB + 47, 11, 3),
    (CLIMB + 48, CLIMB + 51, 13, 3),
    (CLIMB + 52, CLIMB + 55, 15, 3),
    (CLIMB + 56, CLIMB + 59, 17, 9),
    (DOOR_ROOM, DOOR_ROOM + 29, 17, 9),    # the door room: a wall closes it
    (WORKS, WORKS + 41, 18, 9),            # the pipe works: a wall with a pipe through it
    (BRAMBLES, BRAMBLES + 65, 18, 11),     # the bramble run, low-roofed
    # The nursery, walled in on both sides, steps up to a pipe through its far wall.
    (NURSERY + 5, NURSERY + 16, 18, 11),
    (NURSERY + 17, NURSERY + 22, 16, 9),
    (NURSERY + 23, NURSERY + 42, 14, 7),
    # The larder: steps down to a deep gallery with two tar pits, and up again.
    (LARDER, LARDER + 3, 16, 9),
    (LARDER + 4, LARDER + 7, 18, 11),
    (LARDER + 8, LARDER + 11, 20, 13),
    (LARDER + 12, LARDER + 15, 22, 15),
    (LARDER + 16, LARDER + 20, 24, 17),
    (LARDER + 21, LARDER + 22, 26, 17),
    (LARDER + 23, LARDER + 44, 24, 17),
    (LARDER + 45, LARDER + 46, 26, 17),
    (LARDER + 47, LARDER + 53, 24, 17),
    (LARDER + 54, LARDER + 57, 22, 15),
    (LARDER + 58, LARDER + 61, 20, 13),
    (LAST, RIM - 1, 19, 9),                # the last nest hall, a step down
    # The rim: steps up under a high vault to a ledge over the halls, and the way out.
    (RIM, RIM + 7, 19, 3),
    (RIM + 8, RIM + 11, 17, 3),
    (RIM + 12, RIM + 15, 15, 3),
    (RIM + 16, LENGTH - 1, 13, 3),
]
# Brambles grow across the bramble run's floor, nine columns from each other and from the next
# harm either way: her full jump (seven tiles; the roof is high enough for it) from the edge of
# one comes down a tile short of the next.
BRAMBLE_TILES = [BRAMBLES + c for c in (6, 15, 40, 49)]
# Doorways: a lintel of rock over these columns down to three rows above the floor.
# A nest spider comes back however often she knocks it down, so its nest lies at least five
# columns before the next doorway: she tears that web out of its reach.
DOORWAYS = [21, 27, 42, 59, 73, 87, CLIMB + 58, DOOR_ROOM + 11, DOOR_ROOM + 23, WORKS + 5,
            WORKS + 17, WORKS + 39, BRAMBLES + 30, BRAMBLES + 59,
            *[LAST + c for c in (4, 10, 18, 32, 44, 56, 74, 86)]]
# The larder's tar pits, each two columns wide and two rows deep (the halls above draw them).
TAR_PITS = [LARDER + 21, LARDER + 45]
# The walls the doors and the pipes go through: (first column, last column, pipe row or None).
WALLS = [
    (DOOR_ROOM + 30, DOOR_ROOM + 34, None),
    (WORKS + 22, WORKS + 32, 17),
    (NURSERY, NURSERY + 4, None),
    (NURSERY + 31, NURSERY + 38, 13),
]

# The rim's decorations, by column from its start.
RIM_DECOR = {
    (6, 3): "V", (10, 16): "g", (14, 14): "c", (19, 12): "k", (22, 12): "c",
    (26, 12): "m", (31, 12): "G", (36, 12): "c", (39, 12): "p", (43, 12): "k", (47, 12): "c",
    (42, 3): "V", (13, 3): "h", (13, 4): "h", (13, 5): "e", (21, 3): "V",
    (28, 3): "h", (28, 4): "h", (28, 5): "h", (28, 6): "e", (35, 3): "v",
}
DECOR = {
    (3, 17): "p", (6, 17): "c", (11, 17): "g", (15, 17): "k", (26, 17): "m",
    (33, 16): "G", (44, 16): "c", (50, 16): "r", (62, 16): "m", (70, 16): "k", (84, 16): "g",
    (5, 9): "V", (13, 9): "h", (13, 10): "e", (19, 9): "v", (38, 8): "V", (50, 8): "h",
    (50, 9): "e", (66, 8): "v", (78, 8): "V",
    # The climb and the lookout: crystals on the steps, moss hanging far down the vault.
    (CLIMB + 6, 14): "c", (CLIMB + 13, 12): "k", (CLIMB + 18, 10): "c", (CLIMB + 19, 10): "k",
    (CLIMB + 23, 10): "m", (CLIMB + 27, 10): "c", (CLIMB + 31, 10): "c", (CLIMB + 35, 10): "m",
    (CLIMB + 39, 10): "G", (CLIMB + 42, 10): "k",
    (CLIMB + 47, 10): "p", (CLIMB + 53, 14): "k",
    (CLIMB + 8, 3): "V", (CLIMB + 14, 3): "h", (CLIMB + 14, 4): "h", (CLIMB + 14, 5): "e",
    (CLIMB + 21, 3): "v", (CLIMB + 26, 3): "h", (CLIMB + 26, 4): "h", (CLIMB + 26, 5): "h",
    (CLIMB + 26, 6): "e", (CLIMB + 33, 3): "V", (CLIMB + 41, 3): "v", (CLIMB + 50, 3): "V",
    (DOOR_ROOM + 3, 16): "g", (DOOR_ROOM + 14, 16): "k", (DOOR_ROOM + 20, 16): "c",
    (DOOR_ROOM + 8, 9): "v", (DOOR_ROOM + 18, 9): "V",
    (WORKS + 2, 17): "m", (WORKS + 7, 17): "c", (WORKS + 14, 17): "G", (WORKS + 37, 17): "p",
    (WORKS + 3, 9): "V", (WORKS + 20, 9): "h", (WORKS + 20, 10): "h", (WORKS + 20, 11): "e",
    (BRAMBLES + 2, 17): "p", (BRAMBLES + 11, 17): "r", (BRAMBLES + 27, 17): "g",
    (BRAMBLES + 44, 17): "m", (BRAMBLES + 4, 11): "v", (BRAMBLES + 21, 11): "V",
    (NURSERY + 9, 17): "c", (NURSERY + 16, 17): "k", (NURSERY + 24, 13): "c",
    (NURSERY + 12, 11): "h", (NURSERY + 12, 12): "e", (NURSERY + 20, 9): "v",
    (LARDER + 5, 17): "p", (LARDER + 18, 23): "c", (LARDER + 26, 23): "k", (LARDER + 31, 23): "m",
    (LARDER + 50, 23): "c", (LARDER + 24, 17): "V", (LARDER + 30, 17): "h",
    (LARDER + 30, 18): "e", (LARDER + 40, 17): "v",
    (LAST + 1, 18): "c", (LAST + 8, 18): "g", (LAST + 14, 18): "k", (LAST + 25, 18): "m",
    (LAST + 37, 18): "c", (LAST + 50, 18): "G", (LAST + 63, 18): "k", (LAST + 81, 18): "c",
    (LAST + 7, 9): "v", (LAST + 21, 9): "V", (LAST + 39, 9): "h", (LAST + 39, 10): "e",
    (LAST + 62, 9): "V", (LAST + 78, 9): "v",
    **{(RIM + c, r): k for (c, r), k in RIM_DECOR.items()},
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
    for first, last, pipe in WALLS:
        if first <= col <= last:
            return row == pipe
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


def world(col, above_px):
    x, y = cells(col, above_px)
    return [round(x * PX * 5, 2), round((HEIGHT - y) * PX * 5, 2)]


YURI = tiled.YURI

PLACE = tiled.FloorPlacer(LEVEL, M, PX, floor_row)
cells, speech, drop, web = PLACE.cells, PLACE.speech, PLACE.drop, PLACE.web
thorns, tar_pit, walker, checkpoint = PLACE.thorns, PLACE.tar_pit, PLACE.walker, PLACE.checkpoint


def lair_thorns(col):
    """Brambles in the lair's own colours, bright against its violet floor."""
    return {**thorns(col), "props": [("SpriteRenderer.sprite", "hazards/thorns_lair")]}


def nest(n, nest_col, to_col):
    """A nest on the floor and its spider walking from it towards her, to `to_col`; at the end of
    its walk, or knocked down, the spider comes back to the nest (ahead of her) and walks again."""
    y = cells(nest_col, 7)[1]
    route = f"nest route {n}"
    return [
        {"name": f"nest {n}", "type": "Nest", "point": cells(nest_col, 6)},
        {"name": route, "polyline": [(nest_col + M + 0.5, y), (to_col + M + 0.5, y)]},
        {"name": "nest spider", "type": "NestSpider", "point": (nest_col + M + 0.5, y),
         "props": [("NestSpider.waypoints", tiled.waypoints(route)),
                   ("NestSpider.resetPos", json.dumps(world(nest_col, 7)))]},
    ]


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


def pipe(name, wall, grow_col):
    """The shrinking way through a wall's pipe: `pipe grow` before the mouth makes her whole if
    she turns back, she shrinks to 0.4 at the mouth and grows back where the pipe ends."""
    first, last, row = wall
    return [
        {"name": f"{name} grow", "type": "ShrinkArea", "point": cells(grow_col, 16),
         "props": [("ShrinkPlayer.changedScale", json.dumps([1, 1]))]},
        shrink(f"{name} shrink", first - 1, 0.4),
        *[{"name": f"{name} {i}", "type": "Pipe", "point": (first + M + 1 + i * 2, row + 0.5)}
          for i in range((last - first + 2) // 2)],
        shrink(f"{name} end", last + 1, 1),
    ]


OBJECTS = [
    tiled.heroine((4.5 + M, 18 - 18 / 16 - 0.05),
                  tiled.HEROINE_PROPS + tiled.COLLECTOR_PROPS),
    checkpoint(1, 2, first=True),
    {"name": "spirit", "type": "Spirit", "point": (9 + M, 18 - 2.4),
     "props": [("SpiritChecki.player", YURI)]},
    # The first hall: moisture on the floor and up high, a baby spider, two doorways.
    drop(7), drop(10, 40),
    *walker(1, 10, 15, baby=True),
    web(21), drop(24), web(27),
    # The first nest hall: a baby, clear of where she lands from the step up, then a checkpoint, two nest spiders that keep coming back
    # and a walker between them, a doorway after each.
    speech("speech nests", NESTS, "level5_nests", 3.0),
    drop(NESTS + 2, 40), *walker(3, NESTS + 5, NESTS + 6, baby=True), web(42),
    checkpoint(2, 46),
    *nest(1, 53, 51), drop(53), web(59),
    *walker(2, 65, 67), web(73),
    *nest(2, 81, 79), drop(81), web(87),
    # The brood climb: from the lookout at the top she sees the vault and takes the moisture
    # up on its wall before a baby spider, a nest and the way down.
    drop(CLIMB + 7),
    checkpoint(3, CLIMB + 17),
    speech("speech lookout", CLIMB + 19, "level5_lookout", 3.0),
    drop(CLIMB + 19), drop(CLIMB + 22, 56), *walker(8, CLIMB + 36, CLIMB + 39, baby=True),
    *nest(5, CLIMB + 46, CLIMB + 44.5),
    drop(CLIMB + 54), web(CLIMB + 58),
    # The door room: a walker, a doorway, a baby spider, a doorway, then the wall; the door
    # moves her through it.
    checkpoint(4, DOOR_ROOM + 1),
    drop(DOOR_ROOM + 2), *walker(4, DOOR_ROOM + 4, DOOR_ROOM + 6), web(DOOR_ROOM + 11),
    *walker(5, DOOR_ROOM + 16, DOOR_ROOM + 18, baby=True),
    web(DOOR_ROOM + 23), drop(DOOR_ROOM + 26, 40),
    speech("speech door", DOOR_ROOM + 26, "level5_door", 3.0),
    door("door through", DOOR_ROOM + 29, WORKS + 2),
    door("door back", WORKS, DOOR_ROOM + 27),
    # The pipe works: she comes out of the door beside a checkpoint; two doorways with a walker
    # between them, the wall and its pipe. She shrinks at its mouth, takes the moisture inside
    # and grows back where it ends.
    checkpoint(5, WORKS + 3),
    web(WORKS + 5), drop(WORKS + 8), *walker(6, WORKS + 10, WORKS + 12), web(WORKS + 17),
    speech("speech pipe", WORKS + 19, "level5_pipe", 3.0),
    *pipe("pipe", WALLS[1], WORKS + 18.5),
    drop(WORKS + 24), drop(WORKS + 27), drop(WORKS + 30),
    checkpoint(6, WORKS + 35),
    web(WORKS + 39),
    speech("speech small", WORKS + 41, "level5_small", 3.0),
    # The bramble run: brambles across the floor, a drop over two of them on the line of the
    # jump, a walker between two doorways.
    *[lair_thorns(c) for c in BRAMBLE_TILES],
    drop(BRAMBLES + 6, 56), drop(BRAMBLES + 10),
    checkpoint(7, BRAMBLES + 18),
    *walker(9, BRAMBLES + 24, BRAMBLES + 25), web(BRAMBLES + 30), drop(BRAMBLES + 40, 56),
    web(BRAMBLES + 59),
    # The nursery: a door through the first wall, two nests in the sealed room, out by the pipe
    # through the second wall.
    door("nursery door", BRAMBLES + 64, NURSERY + 7),
    door("nursery door back", NURSERY + 5, BRAMBLES + 62),
    speech("speech nursery", NURSERY + 8, "level5_nursery", 4.0), checkpoint(8, NURSERY + 9),
    *nest(6, NURSERY + 15, NURSERY + 13.5), drop(NURSERY + 19),
    *nest(7, NURSERY + 29, NURSERY + 27.5),
    *pipe("nursery pipe", WALLS[3], NURSERY + 27.5),
    drop(NURSERY + 34),
    # The larder: down the steps, over the tar pits (a drop over the second, on the line of
    # the jump), past a walker and a nest, and up into the last hall.
    drop(LARDER + 10), checkpoint(9, LARDER + 14), tar_pit(TAR_PITS[0]),
    *walker(7, LARDER + 29, LARDER + 31),
    *nest(8, LARDER + 38, LARDER + 36.5), tar_pit(TAR_PITS[1]), drop(TAR_PITS[1] + 0.5, 88),
    drop(LARDER + 51),
    # The last nest hall: doorway after doorway, babies, walkers and two nests, a checkpoint
    # well clear of each nest; up to the rim.
    web(LAST + 4), web(LAST + 10), checkpoint(10, LAST + 14), web(LAST + 18),
    *nest(3, LAST + 26, LAST + 24), drop(LAST + 26), web(LAST + 32),
    *walker(10, LAST + 37, LAST + 39, baby=True), web(LAST + 44),
    *walker(11, LAST + 49, LAST + 51), web(LAST + 56),
    checkpoint(11, LAST + 60),
    *nest(4, LAST + 69, LAST + 67), web(LAST + 74),
    *walker(12, LAST + 79, LAST + 81, baby=True), web(LAST + 86), drop(LAST + 88, 40),
    # The fragment floats over the rim, the way out in sight.
    {"name": "fragment", "type": "Fragment", "point": cells(RIM + 24, 56)},
    # The level end, behind the barrier that the fragment opens.
    # Far enough past the last spider that one knocked down there has fallen (2.4 s) before
    # she leaves: a kill counts at the end of its fall.
    {"name": "level end", "type": "LevelEnd", "cells": (RIM + 48 + M, 9, RIM + 50 + M, 12),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (RIM + 52 + M, 8, RIM + 52 + M, 12)},
]


def build():
    tiled.check_jumps("level5", [(c, 1) for c in BRAMBLE_TILES] + [(p, 2) for p in TAR_PITS],
                      gap=9)
    doc = tiled.build_map("level5", layout(), tiled.numbered_left_to_right(LEVEL, OBJECTS))
    # The lair has its own tiles, in the cave tiles' order.
    doc["tilesets"][0]["source"] = "../Sprites/lair.tsj"
    return doc


if __name__ == "__main__":
    tiled.run("level5", __doc__.splitlines()[0], build)

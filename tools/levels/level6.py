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
# Where each part of the way starts; a part's objects count from its start.
# Harms on her way lie at least three columns apart (half a second of her run), so no single
# step, jump or landing meets two.
MURAL = 28        # the mural hall, where her theme plays
DISCO = 64        # the disco hall
STAIR = DISCO + 51   # the great stair up to the balcony, and down again
COLONNADE = STAIR + 88   # the colonnade: pillars to climb over, brambles between
CELLAR = COLONNADE + 92  # the tar cellar: pits of tar under a low roof
DOORS = CELLAR + 57      # the hall of doorways, and the gate hall up its steps
LENGTH = DOORS + 74
WIDTH, HEIGHT = LENGTH + 2 * M, 30
PX = 16

# The disco lights' colour turns (Assets/Animations): each starts on another colour.
LIGHTS = ["DiscoLight", "DiscoLightB", "DiscoLightC", "DiscoLightD"]
# Pillars of the colonnade, each two columns wide and two rows high.
PILLARS = [COLONNADE + c for c in (4, 11, 18, 36, 43, 50, 68, 75)]
# Tar pits of the cellar, each two columns wide and two rows deep.
PITS = [CELLAR + c for c in (6, 15, 36, 44, 52)]
# Brambles across the colonnade's floor.
BRAMBLES = [COLONNADE + 29, COLONNADE + 87]

# (first column, last column, floor row): the floor profile. Steps up are at most two rows.
FLOOR = [
    (0, MURAL - 1, 22),           # the antechamber
    (MURAL, DISCO - 1, 22),       # the mural hall
    (DISCO, DISCO + 13, 24),      # the disco hall, two rows down
    (DISCO + 14, DISCO + 17, 22),     # the mound: steps of two rows up...
    (DISCO + 18, DISCO + 21, 20),
    (DISCO + 22, DISCO + 25, 18),
    (DISCO + 26, DISCO + 31, 16),     # its top, under the fragment
    (DISCO + 32, DISCO + 35, 18),     # ...and down again
    (DISCO + 36, DISCO + 39, 20),
    (DISCO + 40, DISCO + 43, 22),
    (DISCO + 44, STAIR + 3, 24),
    # The great stair: steps of two rows up to the balcony, high under the vault, and down.
    (STAIR + 4, STAIR + 7, 22),
    (STAIR + 8, STAIR + 11, 20),
    (STAIR + 12, STAIR + 15, 18),
    (STAIR + 16, STAIR + 19, 16),
    (STAIR + 20, STAIR + 23, 14),
    (STAIR + 24, STAIR + 61, 12),   # the balcony
    (STAIR + 62, STAIR + 65, 14),
    (STAIR + 66, STAIR + 69, 16),
    (STAIR + 70, STAIR + 73, 18),
    (STAIR + 74, STAIR + 77, 20),
    (STAIR + 78, CELLAR - 1, 22),   # on into the colonnade
    (CELLAR, DOORS - 1, 22),        # the tar cellar
    (DOORS, DOORS + 29, 23),        # the hall of doorways, a step down
    (DOORS + 30, DOORS + 33, 21),   # the gate hall, up two steps under a high roof
    (DOORS + 34, DOORS + 37, 19),
    (DOORS + 38, LENGTH - 1, 17),
]
# (first column, last column, ceiling row).
CEILINGS = [(0, MURAL - 1, 13), (MURAL, DISCO - 1, 9), (DISCO, STAIR + 3, 6),
            (STAIR + 4, STAIR + 77, 3), (STAIR + 78, CELLAR - 1, 13), (CELLAR, DOORS - 1, 15),
            (DOORS, DOORS + 29, 13), (DOORS + 30, LENGTH - 1, 6)]
DOORWAYS = [19, 25, *[MURAL + c for c in (3, 15, 28, 34)], DISCO + 3, DISCO + 47, STAIR + 58,
            COLONNADE + 22, CELLAR + 23, *[DOORS + c for c in (3, 9, 21, 27)]]

DECOR = {
    (3, 21): "p", (8, 21): "c", (14, 21): "g", (31, 21): "k", (34, 21): "m", (41, 21): "c",
    (48, 21): "G", (67, 23): "c", (71, 23): "k", (75, 23): "m", (92, 15): "c", (93, 15): "k",
    (110, 23): "c", (112, 23): "G",
    (6, 13): "V", (12, 13): "h", (12, 14): "e", (33, 9): "h", (33, 10): "h", (33, 11): "e",
    (43, 9): "V", (49, 9): "v", (73, 6): "V", (83, 6): "h", (83, 7): "h", (83, 8): "h",
    (83, 9): "e", (101, 6): "V", (109, 6): "v",
    # The stair and the balcony: crystals on the steps, moss far down the vault.
    (STAIR + 9, 19): "k", (STAIR + 17, 15): "c", (STAIR + 26, 11): "c", (STAIR + 27, 11): "k",
    (STAIR + 31, 11): "m", (STAIR + 36, 11): "c", (STAIR + 40, 11): "G", (STAIR + 47, 11): "p", (STAIR + 53, 11): "c", (STAIR + 57, 11): "k",
    (STAIR + 67, 15): "k", (STAIR + 75, 19): "c", (STAIR + 82, 21): "g",
    (STAIR + 10, 3): "V", (STAIR + 22, 3): "h", (STAIR + 22, 4): "h", (STAIR + 22, 5): "e",
    (STAIR + 30, 3): "v", (STAIR + 38, 3): "h", (STAIR + 38, 4): "h", (STAIR + 38, 5): "h",
    (STAIR + 38, 6): "e", (STAIR + 45, 3): "V", (STAIR + 64, 3): "h", (STAIR + 64, 4): "e",
    (STAIR + 72, 3): "V",
    (COLONNADE + 8, 21): "c", (COLONNADE + 15, 21): "m", (COLONNADE + 30, 21): "k",
    (COLONNADE + 43, 21): "c", (COLONNADE + 52, 21): "G", (COLONNADE + 14, 13): "v",
    (COLONNADE + 36, 13): "V", (COLONNADE + 50, 13): "h", (COLONNADE + 50, 14): "e",
    (CELLAR + 3, 21): "p", (CELLAR + 20, 21): "c", (CELLAR + 31, 21): "m", (CELLAR + 39, 21): "k",
    (CELLAR + 9, 15): "v", (CELLAR + 24, 15): "V",
    (DOORS + 1, 22): "p", (DOORS + 10, 22): "c", (DOORS + 16, 22): "k", (DOORS + 31, 20): "m",
    (DOORS + 35, 18): "c", (DOORS + 8, 13): "v", (DOORS + 32, 6): "V", (DOORS + 40, 16): "k",
    (DOORS + 43, 16): "c", (DOORS + 47, 16): "G", (DOORS + 51, 16): "m", (DOORS + 54, 16): "c", (DOORS + 59, 16): "k", (DOORS + 63, 16): "p",
    (DOORS + 67, 16): "c", (DOORS + 61, 6): "V", (DOORS + 66, 6): "v",
    (DOORS + 39, 6): "h", (DOORS + 39, 7): "h", (DOORS + 39, 8): "e", (DOORS + 46, 6): "v",
    (DOORS + 52, 6): "h", (DOORS + 52, 7): "h", (DOORS + 52, 8): "h", (DOORS + 52, 9): "e",
    (COLONNADE + 66, 21): "c", (COLONNADE + 73, 21): "k", (COLONNADE + 62, 13): "V",
    (CELLAR + 47, 21): "p",
}


def floor_at(col):
    """The floor row with the colonnade's pillars and the cellar's pits."""
    if any(p <= col <= p + 1 for p in PILLARS):
        return run_of(FLOOR, col) - 2
    if any(p <= col <= p + 1 for p in PITS):
        return run_of(FLOOR, col) + 2
    return run_of(FLOOR, col)


def run_of(table, col):
    for entry in table:
        if entry[0] <= col <= entry[1]:
            return entry[2]
    return None


def floor_row(col):
    return floor_at(col) if run_of(FLOOR, col) is not None else None


def is_air(col, row):
    if run_of(FLOOR, col) is None:
        return False
    floor, ceiling = floor_at(col), run_of(CEILINGS, col)
    if col in DOORWAYS and row < floor - 3:
        return False
    return ceiling <= row < floor


def layout():
    return ["".join(DECOR.get((c, r), ".") if is_air(c, r) else "#"
                    for c in range(-M, LENGTH + M)) for r in range(HEIGHT)]


YURI = tiled.YURI

PLACE = tiled.FloorPlacer(LEVEL, M, PX, floor_row)
cells, speech, drop, web = PLACE.cells, PLACE.speech, PLACE.drop, PLACE.web
thorns, tar_pit, walker, checkpoint = PLACE.thorns, PLACE.tar_pit, PLACE.walker, PLACE.checkpoint


def layer(name, c0, c1, top, bottom, sprite):
    """A background layer over a hall, sliding the way she walks while she is inside."""
    mid = (c0 + c1) / 2 + M
    route = f"{name} route"
    return [
        {"name": route, "polyline": [(mid - 10, (top + bottom) / 2), (mid + 10, (top + bottom) / 2)]},
        {"name": name, "type": "BGLayer", "cells": (c0 + M, top, c1 + M, bottom),
         "props": [("BGMovement.waypoints", tiled.waypoints(route)),
                   ("left:SpriteRenderer.sprite", sprite),
                   ("middle:SpriteRenderer.sprite", sprite),
                   ("right:SpriteRenderer.sprite", sprite)]},
    ]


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
    # The antechamber: a spider, well clear of where she comes in, and two doorways.
    *walker(1, 10, 14),
    web(19), web(25),
    # The mural hall: her theme while she is inside; doorways at both ends and two within.
    web(MURAL + 3),
    checkpoint(2, MURAL + 5),
    speech("speech theme", MURAL + 6, "level6_theme", 4.0),
    *walker(2, MURAL + 8, MURAL + 10, baby=True), web(MURAL + 15), drop(MURAL + 17, 40),
    *walker(3, MURAL + 20, MURAL + 23),
    web(MURAL + 28), web(MURAL + 34),
    area("mural", "ThemeArea", MURAL + 2, MURAL + 33),
    # The disco hall: the camera widens; the mound in the middle with the fragment above its
    # top; background layers slide by.
    web(DISCO + 3),
    checkpoint(3, DISCO + 5),
    speech("speech disco", DISCO + 7, "level6_disco", 4.0),
    *walker(5, DISCO + 9, DISCO + 12),
    drop(DISCO + 25, 8),
    {"name": "fragment", "type": "Fragment", "point": cells(DISCO + 28.5, 56)},
    web(DISCO + 47),
    # The disco area is named "disco music": that name widens the camera. Neither area meets
    # an indoor zone's border (there are none here), so two songs never play at once.
    {**area("disco music", "DiscoArea", DISCO + 5, DISCO + 45)},
    # The disco hall's own background, sliding the way she walks while she is in the hall.
    {"name": "disco layer route", "polyline": [(DISCO + 17 + M, 12), (DISCO + 37 + M, 12)]},
    {"name": "disco layer", "type": "BGLayer", "cells": (DISCO + 4 + M, 6, DISCO + 46 + M, 23),
     "props": [("BGMovement.waypoints",
                tiled.waypoints("disco layer route")),
               ("left:SpriteRenderer.sprite", "palace_bg_mid/palace_bg_mid"),
               ("middle:SpriteRenderer.sprite", "palace_bg_mid/palace_bg_mid"),
               ("right:SpriteRenderer.sprite", "palace_bg_mid/palace_bg_mid")]},
    # The disco's lights: a mirror ball under the vault over the fragment, beams falling from the
    # vault and pools of light on the back wall, each changing colour in its own turn.
    {"name": "mirror ball", "type": "MirrorBall", "point": (DISCO + 28.5 + M, 7)},
    *[{"name": f"disco beam {i}", "type": "DiscoBeam", "point": (DISCO + c + M + 0.5, 6),
       "props": [("Animator.controller", LIGHTS[i % 4])]}
      for i, c in enumerate((9, 16, 22, 35, 41, 48))],
    *[{"name": f"disco pool {i}", "type": "DiscoPool", "point": (DISCO + c + M + 0.5, r),
       "props": [("Animator.controller", LIGHTS[(i + 2) % 4])]}
      for i, (c, r) in enumerate(((6, 14), (13, 10), (19, 16), (25, 9), (32, 9), (38, 15),
                                  (44, 11), (50, 17)))],
    # The great stair: up to the balcony, where she walks a while high under the vault with the
    # lair's far halls sliding by behind, takes the drop up on the wall and meets a baby spider,
    # then down again.
    checkpoint(4, STAIR + 25),
    speech("speech balcony", STAIR + 27, "level6_balcony", 4.0),
    *layer("balcony layer", STAIR + 24, STAIR + 61, 3, 11, "palace_bg_far/palace_bg_far"),
    drop(STAIR + 33, 56),
    *walker(6, STAIR + 48, STAIR + 52, baby=True),
    web(STAIR + 58),
    # The colonnade: pillars to climb over, a doorway, brambles and a baby spider between them.
    checkpoint(5, COLONNADE + 1), web(COLONNADE + 22),
    *[thorns(c) for c in BRAMBLES],
    *walker(4, COLONNADE + 58, COLONNADE + 60, baby=True),
    # Halfway through the colonnade: a fall at its far end never sends her back over every pillar.
    checkpoint(6, COLONNADE + 40),
    # The tar cellar: five pits of tar under a low roof, a drop over the second on the line of
    # the jump, a doorway and a baby spider past it, each clear of where she lands from a pit.
    checkpoint(7, CELLAR + 1),
    *[tar_pit(p) for p in PITS],
    drop(CELLAR + 15.5, 88),
    web(CELLAR + 23), *walker(7, CELLAR + 28, CELLAR + 30, baby=True),
    # The hall of doorways: web after web, a spider; then up into the gate hall, quiet and
    # high, and the end.
    checkpoint(8, DOORS + 1),
    web(DOORS + 3), web(DOORS + 9), *walker(8, DOORS + 14, DOORS + 16), web(DOORS + 21),
    web(DOORS + 27),
    # The level end, behind the barrier that the last fragment opens.
    {"name": "level end", "type": "LevelEnd", "cells": (DOORS + 68 + M, 13, DOORS + 70 + M, 16),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (DOORS + 72 + M, 12, DOORS + 72 + M, 16)},
]


def build():
    tiled.check_jumps("level6", [(c, 1) for c in BRAMBLES] + [(p, 2) for p in PITS])
    doc = tiled.build_map("level6", layout(), tiled.numbered_left_to_right(LEVEL, OBJECTS))
    # The great halls have their own tiles, in the cave tiles' order.
    doc["tilesets"][0]["source"] = "../Sprites/palace.tsj"
    return doc


if __name__ == "__main__":
    tiled.run("level6", __doc__.splitlines()[0], build)

#!/usr/bin/env python3
"""The boss's lair, scene "Fight": writes Assets/Levels/levelfight.tmj.

One tall hall, a little wider than two screens. The boss spider patrols high up on its web,
out of reach even of her best jump and swing, and at most of its turns comes down to one of
four strike spots on the floor: along its web until it hangs over the spot, then straight
down. It rears up with a hiss and strikes: the rock above that spot comes down three cells in
front of it, where she stands to hit it, while the screen shakes; then it climbs straight back
up to its web. So she can hit it only while it is down, and must be out from under the rock
when the strike ends. Every sixth turn of its patrol sends one of its four sidekicks down from
the corners of the hall. Five hits fell the boss; its fall takes the great web that closes the
way out on the right, and the sidekicks give up.

Usage: python3 tools/levels/levelfight.py [--out FILE]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402

WIDTH, HEIGHT = 48, 18
# Rock round the hall, so the camera never looks past the map: the hall's cells are shifted
# by this many columns and rows in the map.
X0, Y0 = 12, 6
MAP_W, MAP_H = WIDTH + 2 * X0, HEIGHT + Y0 + 2
FLOOR = 14
UNITS = 80
YURI = tiled.YURI

# The hall's air, and the way out on the right behind the great web.
HALLS = [(2, 41, 1, FLOOR), (42, 46, 10, FLOOR)]

# On a strike spot the boss's underside is a little above the floor: just low enough for her
# swing, and only while it is almost down. The first spot lies well out from the door (she
# starts at 5.5): she cannot hit the boss without stepping into the hall.
BOSS_Y = FLOOR - 2.4
SPOTS = (13, 18, 23, 28)
# Its patrol on the web: its body's underside about 630 units above the floor, clear of the
# 580 her held jump and the top of her swing reach. It turns at every point, to and fro over
# the spots, and at most of its turns it dives: a strike every few seconds, never a long wait.
PATROL_Y = FLOOR - 9.5
PATROL = (23, 18, 13, 18, 23, 28)
# Hits it takes at a spot before it strikes at once: a visit gives two at most.
HITS_PER_VISIT = 2
# Each spot's rock waits under the ceiling and lands three cells in front of the spot, towards
# the middle of the hall: where she stands to hit the boss.
ROCK_WAIT = 6
ROCK_AHEAD = 3
# Half a second from the strike to the landing: she leaves when the boss strikes, not later.
ROCK_SPEED = 1400

# Sidekicks: (queue, corner column, side): they wait on ledges in the upper corners, step off
# the lip, dash down and patrol a stretch of the floor. The first comes at the patrol's sixth
# turn, from the far corner, the others every sixth turn after it.
SIDEKICKS = [(3, 39, -1), (5, 4, 1), (7, 38, -1), (9, 5, 1)]
# The corner ledges (first column, last column) in row LEDGE, where the sidekicks and the small
# spiders wait: out of her reach (nine rows over the floor), each running from its wall to the
# sidekick nearest the middle.
LEDGE = 5
LEDGES = [(2, 5), (38, 41)]
# How far over the ledge's top the centres of a sidekick and of a small spider stand, cells.
SIDEKICK_UP = 0.25
SPIDIES_UP = 0.2


def layout():
    rows = [["#"] * MAP_W for _ in range(MAP_H)]

    def put(c, r, ch):
        rows[r + Y0][c + X0] = ch

    for c0, c1, top, floor in HALLS:
        for r in range(top, floor):
            for c in range(c0, c1 + 1):
                put(c, r, ".")
    for c0, c1 in LEDGES:
        for c in range(c0, c1 + 1):
            put(c, LEDGE, "#")
    for c in range(3, 41, 4):
        if c not in SPOTS:
            put(c, FLOOR - 1, "gkpm"[c % 4])
    for c in (6, 13, 22, 29, 36):
        put(c, 1, "V")
    return ["".join(r) for r in rows]


def shifted(o):
    """The object with its cells moved to where the hall lies in the map."""
    return tiled.shifted(o, X0, Y0)


def world(x, y):
    """World units of a point given in the hall's cells."""
    return str([round((x + X0) * UNITS, 2), round((MAP_H - y - Y0) * UNITS, 2)])


def boss_objects():
    out = [
        {"name": "boss patrol", "polyline": [(c + 0.5, PATROL_Y) for c in PATROL]},
        {"name": "strike spots", "polyline": [(c + 0.5, BOSS_Y) for c in SPOTS]},
    ]
    rocks = []
    for k, c in enumerate(SPOTS):
        towards = ROCK_AHEAD if c < WIDTH / 2 else -ROCK_AHEAD
        x = c + 0.5 + towards
        landing, rock = f"rock landing {k}", f"rock {k}"
        out.append({"name": landing, "type": "RockLanding", "point": (x, FLOOR - 0.3)})
        out.append({"name": rock, "type": "Rock", "point": (x, ROCK_WAIT),
                    "props": [("FallingRock.targetposition", f"../{landing}"),
                              ("FallingRock.originalPosition", world(x, ROCK_WAIT)),
                              ("FallingRock.speed", ROCK_SPEED),
                              ("FallingRock.impact", f"../{landing}"),
                              ("FallingRock.dust", f"../{landing}")]})
        rocks.append(f'"../{rock}"')
    out += [
        # The small spiders stand in a row (Spidies.prefab) on the ledges.
        {"name": "left spidies", "type": "Spidies", "point": (3.5, LEDGE - SPIDIES_UP)},
        {"name": "right spidies", "type": "Spidies", "point": (39.9, LEDGE - SPIDIES_UP)},
        # The great web across the way out: the boss's fall takes it.
        {"name": "web", "type": "BossWeb", "point": (41.5, 8.5)},
        {"name": "boss spider", "type": "BossSpider", "point": (PATROL[-1] + 0.5, PATROL_Y),
         "props": [("EnemyMovement.waypoints", "[" + ", ".join(
                       f'"../boss patrol/point {k}"' for k in range(len(PATROL))) + "]"),
                   ("EmmaMovement.waypoints", "[" + ", ".join(
                       f'"../strike spots/point {k}"' for k in range(4)) + "]"),
                   ("EmmaMovement.rocks", "[" + ", ".join(rocks) + "]"),
                   ("EmmaMovement.healthParts", json.dumps(
                       [f"Boss Health/parts/part {k}" for k in range(1, 6)])),
                   ("EmmaMovement.hitsPerVisit", HITS_PER_VISIT),
                   ("SpiderFall.web", "../web"),
                   ("SpiderFall.leftSpidies", "../left spidies"),
                   ("SpiderFall.rightSpidies", "../right spidies")]},
    ]
    return out


def sidekick_objects():
    out = []
    for n, (queue, col, side) in enumerate(SIDEKICKS, start=1):
        start, run, patrol = f"sidekick start {n}", f"sidekick run {n}", f"sidekick patrol {n}"
        x = col + 0.5
        # Along the ledge to its lip, down its face, the dash, and onto the floor.
        lip = LEDGES[0][1] + 1 if side > 0 else LEDGES[1][0]
        out.append({"name": start, "point": (x, LEDGE - SIDEKICK_UP)})
        out.append({"name": run, "polyline": [(lip + 0.4 * side, LEDGE - SIDEKICK_UP),
                                              (lip + 0.6 * side, LEDGE + 2), (x + 2 * side, 11),
                                              (x + 3 * side, FLOOR - 0.5)]})
        a, b = x + 3 * side, x + 11 * side
        out.append({"name": patrol, "polyline": [(b, FLOOR - 0.5), (a, FLOOR - 0.5)]})
        out.append({"name": "sidekick", "type": "Sidekick", "point": (x, LEDGE - SIDEKICK_UP),
                    "props": [("BossSidekick.waypoints", "[" + ", ".join(
                        f'"../{run}/point {i}"' for i in range(4)) + "]"),
                              ("BossSidekick.coolTransform", f"../{start}"),
                              ("BossSidekick.queue", queue),
                              ("EnemyMovement.waypoints", f'["../{patrol}/point 0", "../{patrol}/point 1"]'),
                              ("SpriteRenderer.flipX", side < 0)]})
    return out


OBJECTS = [
    tiled.heroine((5.5, FLOOR - 18 / 16 - 0.05),
                   tiled.HEROINE_PROPS + [
               ("attack:Attack.healthPart1", "Boss Health/parts/part 1"),
               ("attack:Attack.healthPart2", "Boss Health/parts/part 2"),
               ("attack:Attack.healthPart3", "Boss Health/parts/part 3"),
               ("attack:Attack.healthPart4", "Boss Health/parts/part 4"),
               ("attack:Attack.healthPart5", "Boss Health/parts/part 5")]),
    tiled.checkpoint(1, (3.5, FLOOR - 1), first=True),
    # What a new player cannot guess: where the boss can be hurt.
    {"name": "tutorial boss", "type": "TutorialZone", "cells": (1, 10, 12, 13),
     "props": [("TutorialTrigger.tutorialText", "Tutorial/boss")]},
    {"name": "spirit", "type": "Spirit", "point": (7, FLOOR - 2.4),
     "props": [("SpiritChecki.player", YURI)]},
    # No fragment here: the way out is closed by the great web until the boss falls.
    {"name": "level end", "type": "FightExit", "cells": (44, 10, 45, 13),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (47, 10, 47, 13)},
    {"name": "dark ahead", "type": "TunnelDarkRight", "point": (45, 12)},
] + boss_objects() + sidekick_objects()


def build():
    return tiled.build_map("levelfight", layout(), [shifted(o) for o in OBJECTS])


if __name__ == "__main__":
    tiled.run("levelfight", __doc__.splitlines()[0], build)

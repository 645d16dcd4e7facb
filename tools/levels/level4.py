#!/usr/bin/env python3
"""Level 4, the waterworks: writes Assets/Levels/level4.tmj.

Below the mill the water is led through stone halls, and the spiders have strung their arches
shut: each arch comes down to three rows above the floor and a web fills it, spiders walk the
bays between and drop on their threads. Yuri tears her way through the entry hall to a wall too
high to jump: a fountain beside it shoots her up when she stands on its jet, and rests at the
top long enough to step off. In the upper hall a pipe runs through the rock, too low for her
until the area at its mouth shrinks her (she is drawn inside the pipe's glass); past it she
grows back, and a door takes her down to the far hall. There a platform shuttles over a deep
gap, and at the end a lever starts the lift to the ledge over the reservoir, a quiet walk with
a view. A second door takes her down into the cistern: sludge to jump, the last arches, a second
platform over the flood, and a second fountain up to the high conduit, where a second pipe
leads through the rock and loose stones fall from the roof. Last, the spillway's steps lead down
to the outflow, where a raft crosses the long flood to the fragment and the way on.

Usage: python3 tools/levels/level4.py [--out FILE]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402


WIDTH, HEIGHT = 357, 28
LOWER, UPPER, LEDGE = 22, 15, 12
# The fountain's shaft beside the wall, the pipe's rock, the gap the platform crosses, the
# shaft of the lift up to the ledge.
FOUNTAIN = 38
PIPE = (62, 70)
GAP = (105, 113)
SHAFT = (150, 152)
# The ledge over the reservoir runs to its door down; the cistern below, its gap and its
# fountain; the high conduit beyond, its pipe and the dip where the overflow gathers.
LEDGE_END = 190
# The reservoir she looks down on from the ledge (the walkway over it is three rows of rock),
# and the row of its water.
RESERVOIR = (156, 186)
RESERVOIR_WATER = 16
CISTERN = (192, 241)
CISTERN_TOP = 13
GAP2 = (217, 225)
FOUNTAIN2 = 240
CONDUIT = 242
PIPE2 = (252, 262)
OVERFLOW = (273, 275)
# A pit of sludge two columns wide, jumped on the run.
SLUDGE = [201]
# The spillway's steps down (first column, floor of each), the outflow and the flood its raft
# crosses.
SPILLWAY = [(283, 17), (286, 19)]
OUTFLOW = 289
GAP3 = (295, 308)
END = 354
# Arches: a column of rock from the ceiling down to three rows above the floor, a web under
# each (ids 4001 on, in this order). Harms keep two tiles apart, a spider's whole walk or thread
# counted, and a jump's length from sludge: arches stand four columns apart at least, and a
# spider's bay leaves four columns to the arch on either side of its walk or thread.
ARCHES_ENTRY = [11, 25, 33]
ARCHES_UPPER = [44, 53, 75]
ARCHES_FAR = [91, 100, 118, 127, 137, 145]
ARCHES_CISTERN = [209, 229]
# Past the raft the outflow runs on under arches to the fragment; the first stands clear of where
# her hop off the raft lands.
ARCHES_OUTFLOW = [316, 325, 333, 337, 341, 345]
# Crates two columns wide and one row high, with a drop over each: three columns free before
# one and four after it, under no arch, for her jump.
CRATES = [19, 131]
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
    air(GAP[0], LOWER, GAP[1], HEIGHT - 2)              # the deep gap
    air(SHAFT[0], 4, SHAFT[1], LOWER)                   # the lift's shaft, one tile deep
    air(SHAFT[1] + 1, 4, LEDGE_END, LEDGE - 1)          # the ledge over the reservoir
    air(RESERVOIR[0], LEDGE + 3, RESERVOIR[1], HEIGHT - 3)  # the reservoir under the ledge
    air(CISTERN[0], CISTERN_TOP, CISTERN[1], LOWER - 1)  # the cistern
    air(GAP2[0], LOWER, GAP2[1], HEIGHT - 2)            # its flood
    air(FOUNTAIN2 - 2, 4, FOUNTAIN2 + 1, LOWER - 1)     # the second fountain's shaft
    air(FOUNTAIN2 + 2, 4, SPILLWAY[0][0] - 1, UPPER - 1)  # the high conduit
    for c0, floor in SPILLWAY:                          # the spillway's steps
        air(c0, 4, c0 + 2, floor - 1)
    air(OUTFLOW, CISTERN_TOP, END, LOWER - 1)           # the outflow
    air(GAP3[0], LOWER, GAP3[1], HEIGHT - 2)            # its flood
    for r in range(4, UPPER - 1):                       # the rock its pipe runs through
        for c in range(PIPE2[0], PIPE2[1] + 1):
            g[r][c] = "#"
    air(OVERFLOW[0], UPPER, OVERFLOW[1], UPPER + 1)
    for c in SLUDGE:
        air(c, LOWER, c + 1, LOWER + 1)

    def arches(columns, top, floor):
        for c in columns:
            for r in range(top, floor - 3):
                g[r][c] = "#"

    arches(ARCHES_ENTRY + ARCHES_FAR, 12, LOWER)
    arches(ARCHES_UPPER, 4, UPPER)
    arches(ARCHES_CISTERN + ARCHES_OUTFLOW, CISTERN_TOP, LOWER)
    for c in CRATES:
        g[LOWER - 1][c] = g[LOWER - 1][c + 1] = "#"

    def decor(c, r, ch):
        g[r][c] = ch

    for c in (7, 17, 25, 33):
        decor(c, LOWER - 1, "c" if c % 2 else "k")
    for c in (42, 57, 74, 76):
        decor(c, UPPER - 1, "m" if c % 2 else "G")
    for c in (89, 97, 117, 127, 134, 141):
        decor(c, LOWER - 1, "g" if c % 2 else "c")
    for c in (10, 22, 30, 88, 103, 123, 133, 147):
        decor(c, 12, "h")
        decor(c, 13, "e")
    for c in (157, 163, 171, 179, 186):
        decor(c, LEDGE - 1, "g" if c % 2 else "m")
    for c in (158, 166, 175, 183):
        decor(c, LEDGE + 3, "h")
        decor(c, LEDGE + 4, "e")
    for c in (196, 207, 221, 235):
        decor(c, CISTERN_TOP, "h")
        decor(c, CISTERN_TOP + 1, "e")
    for c in (245, 249, 268, 279):
        decor(c, UPPER - 1, "c" if c % 2 else "G")
    for c in (291, 313, 318):
        decor(c, LOWER - 1, "c" if c % 2 else "G")
    return ["".join(row) for row in g]


LAYOUT = carve()

YURI = tiled.YURI
LEVEL = 4
BUBBLE = tiled.SPEECH_BUBBLE


def world(col, row):
    """World units of a point given in cells of the layout above (before the padding)."""
    return (round((col + PAD_LEFT) * TILE_UNITS, 2),
            round((HEIGHT + PAD_TOP - (row + PAD_TOP)) * TILE_UNITS, 2))


def on_floor(col, floor, above=0.0):
    return (col + 0.5, floor - above)


def checkpoint(number, col, floor, first=False):
    return tiled.checkpoint(number, on_floor(col, floor, 1.0), first)


def drop(number, point):
    return tiled.drop(LEVEL, number, point)


def web(number, point):
    return tiled.web(LEVEL, number, point)


def walker(number, c0, c1, floor):
    """A spider walking the floor of a bay from column c0 to c1 (their middles)."""
    return tiled.walker(LEVEL, number, c0 + 0.5, c1 + 0.5, floor - 7 / 16)


def hanging(number, col, floor):
    """A spider on its thread, from five rows over the floor (above the arches' feet) down to
    just over her head: it bobs over her way every few seconds."""
    return tiled.hanging(LEVEL, number, col + 0.5, floor - 5, floor - 1.4)


def route(name, *points):
    return {"name": name, "polyline": list(points)}


def bg_layer(name, centre, area, swing):
    cx, cy = centre
    props = [("BGMovement.waypoints", tiled.waypoints(f"{name} route"))]
    props += [(f"{part}:SpriteRenderer.sprite", "mechanisms/bg_hall")
              for part in ("left", "middle", "right")]
    return [route(f"{name} route", (cx - swing, cy), (cx + swing, cy)),
            {"name": name, "type": "BGLayer", "cells": area, "props": props}]


def water(name, c0, c1, surface, bottom):
    """Standing water from column c0 to c1: a surface tile in row `surface`, and under it
    columns of deep water three rows tall down to the row `bottom` (the last row of air; the
    water draws behind the rock, which hides what reaches past it)."""
    out = []
    for c in range(c0, c1 + 1):
        out.append({"name": f"{name} {c}", "type": "Water", "point": (c + 0.5, surface + 0.5)})
        for r in range(surface + 1, bottom + 1, 3):
            out.append({"name": f"{name} {c}.{r}", "type": "Water", "point": (c + 0.5, r + 1.5),
                        "props": [("SpriteRenderer.sprite", "water/deep")]})
    return out


def sludge_bed(name, gap):
    """Sludge over the whole floor of a flood from its first to its last column: a fall ends
    there, and she starts again at her last checkpoint."""
    c0, c1 = gap
    firsts = list(range(c0, c1, 2)) + ([c1 - 1] if (c1 - c0) % 2 == 0 else [])
    return [{"name": f"{name} sludge {c}", "type": "TarPit", "point": (c + 1, HEIGHT - 1 - 4 / 16)}
            for c in firsts]


def echo(name, cells):
    """A hall whose arches ring: her steps, jumps and landings echo while she is inside."""
    return {"name": name, "type": "HallArea", "cells": cells,
            "props": [(f"SetHall.{field}", f"{YURI}/{child}") for field, child in (
                ("footstep1", "footstep 1"), ("footstep2", "footstep 2"),
                ("footstep3", "footstep 3"), ("jumpSnd", "jump 1"), ("jumpSnd2", "jump 2"),
                ("landingSnd", "land"))]}


def door(name, col, floor, to_col, to_floor):
    x, y = world(to_col + 0.5, to_floor - 18 / 16 - 0.05)
    return {"name": name, "type": "Door", "point": on_floor(col, floor, 1.25),
            "props": [("Doors.player", "../Yuri"), ("Doors.x", float(x)), ("Doors.y", float(y))]}


def shrink(name, col, floor, scale):
    return {"name": name, "type": "ShrinkArea", "cells": (col, floor - 4, col, floor - 1),
            "props": [("ShrinkPlayer.changedScale", json.dumps([scale, scale]))]}


jet_low = (FOUNTAIN + 1.5, LOWER)
jet_high = (FOUNTAIN + 1.5, LOWER - 7.5)
# The platforms, like the raft, stop with an end against either bank: she walks on, rides and
# walks off, no hop over the flood.
platform_left = (GAP[0] + 1.25, LOWER + 0.25)
platform_right = (GAP[1] + 1 - 1.25, LOWER + 0.25)
platform2_left = (GAP2[0] + 1.25, LOWER + 0.25)
platform2_right = (GAP2[1] + 1 - 1.25, LOWER + 0.25)
# The raft stops with an end against either bank.
raft_left = (GAP3[0] + 1.25, LOWER + 0.25)
raft_right = (GAP3[1] + 1 - 1.25, LOWER + 0.25)
jet2_low = (FOUNTAIN2 + 1.5, LOWER)
jet2_high = (FOUNTAIN2 + 1.5, LOWER - 7.5)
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

    *bg_layer("hall bg", (60, 9), (40, 4, 79, UPPER - 1), 3),
    *bg_layer("far hall bg", (119, 17), (84, 12, SHAFT[0] - 1, LOWER - 1), 3),
    # The platform over the deep gap; a fall ends in the sludge at the bottom of the flood.
    route("platform route", platform_left, platform_right),
    {"name": "platform", "type": "Platform", "point": platform_left,
     "props": [("WaypointFollower.waypoints", tiled.waypoints("platform route"))]},
    *sludge_bed("flood", GAP),
    # Checkpoints about a minute of a newcomer's play apart: at the top of the fountain, where
    # the door sets her down, past the platform, past the crate, at the top of the lift, in the
    # cistern, past its platform, in the conduit and past the raft.
    checkpoint(2, FOUNTAIN + 3, UPPER),
    checkpoint(3, 89, LOWER),
    checkpoint(4, GAP[1] + 2, LOWER),
    checkpoint(5, 134, LOWER),
    checkpoint(6, SHAFT[1] + 2, LEDGE),
    # The far hall's, the cistern's and the outflow's arches ring.
    echo("hall echo", (84, 12, SHAFT[0] - 1, LOWER - 1)),
    echo("cistern echo", (CISTERN[0], CISTERN_TOP, CISTERN[1] - 2, LOWER - 1)),
    echo("outflow echo", (OUTFLOW, CISTERN_TOP, END - 1, LOWER - 1)),
    {"name": "cog 3", "type": "Cog", "point": (110, 15)},
    tiled.speech("speech lift", (145, 12, 146, LOWER - 1), "level4_lift", 4.0),
    # The lever at the shaft: thrown from the lift's deck, the lift takes her up at once; its
    # area reaches over her jump, so a throw pressed in the air counts.
    {"name": "hall lever", "type": "Lever", "point": on_floor(SHAFT[0] - 1, LOWER, 0.75),
     "props": [("BoxCollider2D.size", json.dumps([480, 400])),
               ("BoxCollider2D.offset", json.dumps([120, 100]))]},
    route("lift route", lift_bottom, lift_top),
    {"name": "lift", "type": "LeverLift", "point": lift_bottom,
     "props": [("Sleep.leverScript", "../hall lever"),
               ("WaypointFollower.waypoints", tiled.waypoints("lift route"))]},
    *bg_layer("reservoir bg", (170, 6), (SHAFT[1] + 1, 4, LEDGE_END, LEDGE - 1), 3),
    *bg_layer("reservoir deep bg", (171, 20), (RESERVOIR[0], LEDGE + 3, RESERVOIR[1], HEIGHT - 3),
              3),
    *water("reservoir", RESERVOIR[0], RESERVOIR[1], RESERVOIR_WATER, HEIGHT - 3),
    *water("flood water", GAP[0], GAP[1], LOWER + 1, HEIGHT - 2),
    *water("flood 2 water", GAP2[0], GAP2[1], LOWER + 1, HEIGHT - 2),
    *water("flood 3 water", GAP3[0], GAP3[1], LOWER + 1, HEIGHT - 2),
    # Said as the reservoir opens up beside her, long before the door.
    tiled.speech("speech reservoir", (170, 4, 171, LEDGE - 1), "level4_reservoir", 3.0),
    door("door cistern", 188, LEDGE, 196, LOWER),
    door("door ledge", 194, LOWER, 186, LEDGE),
    checkpoint(7, 197, LOWER),
    checkpoint(8, GAP2[1] + 2, LOWER),
    *[tiled.tar_pit(c, LOWER) for c in SLUDGE],
    route("platform 2 route", platform2_left, platform2_right),
    {"name": "platform 2", "type": "Platform", "point": platform2_left,
     "props": [("WaypointFollower.waypoints", tiled.waypoints("platform 2 route"))]},
    *sludge_bed("flood 2", GAP2),
    route("jet 2 route", jet2_low, jet2_high),
    {"name": "fountain 2", "type": "Fountain", "point": jet2_low,
     "props": [("FountainMovement.waypoints", tiled.waypoints("jet 2 route"))]},
    {"name": "basin 2", "type": "FountainBasin", "point": (FOUNTAIN2 + 1.5, LOWER + 0.1)},
    checkpoint(9, SPILLWAY[0][0] - 2, UPPER),
    checkpoint(10, GAP3[1] + 2, LOWER),
    {"name": "cog 4", "type": "Cog", "point": (257, 8)},
    shrink("shrink in 2", PIPE2[0] - 2, UPPER, 0.4),
    *[{"name": f"pipe 2.{i}", "type": "Pipe", "point": (PIPE2[0] + 1 + 2 * i, UPPER - 0.5)}
      for i in range(6)],
    shrink("shrink out 2", PIPE2[1] + 3, UPPER, 1.0),
    *tiled.rockfall(1, (265, 266), (271, 277), 4.6, UPPER, world),
    *bg_layer("conduit bg", (265, 9), (CONDUIT, 4, SPILLWAY[0][0] - 1, UPPER - 1), 3),
    route("raft route", raft_left, raft_right),
    {"name": "raft", "type": "Platform", "point": raft_left,
     "props": [("WaypointFollower.waypoints", tiled.waypoints("raft route"))]},
    *sludge_bed("flood 3", GAP3),
    *bg_layer("outflow bg", (308, 17), (OUTFLOW, CISTERN_TOP, END, LOWER - 1), 3),
    {"name": "fragment", "type": "Fragment", "point": on_floor(END - 6, LOWER, 1.1)},
    # The level end, behind the barrier that the fragment opens.
    {"name": "level end", "type": "LevelEnd", "cells": (END - 2, LOWER - 4, END - 1, LOWER - 1),
     "props": [("EndLevel.player", YURI)]},
    {"name": "end wall", "type": "Wall", "cells": (END, CISTERN_TOP, END, LOWER - 1)},
]

# Spiders in the bays, numbered from the left: walkers on the floors (id: first and last
# column, floor), hanging ones over her way (id: column, floor); none where the fountain, the
# door, the platform or the lift sets her down.
WALKERS = {1: (15, 16, LOWER), 3: (320, 321, LOWER), 4: (48, 49, UPPER), 6: (95, 96, LOWER),
           8: (122, 123, LOWER), 10: (233, 234, LOWER)}
HANGERS = {2: (29, LOWER), 5: (57, UPPER), 7: (329, LOWER), 9: (141, LOWER)}
for n, (c0, c1, floor) in WALKERS.items():
    OBJECTS += walker(n, c0, c1, floor)
for n, (c, floor) in HANGERS.items():
    OBJECTS += hanging(n, c, floor)

WEBS = [on_floor(c, LOWER, 1.5) for c in ARCHES_ENTRY]
WEBS += [on_floor(c, UPPER, 1.5) for c in ARCHES_UPPER]
WEBS += [on_floor(c, LOWER, 1.5) for c in ARCHES_FAR]
WEBS += [on_floor(c, LOWER, 1.5) for c in ARCHES_CISTERN + ARCHES_OUTFLOW]
OBJECTS += [web(i + 1, p) for i, p in enumerate(WEBS)]

DROPS = [(c + 1, LOWER - 3.2) for c in CRATES]
DROPS += [on_floor(c, LOWER, 0.6) for c in (10, 22, 29)]
DROPS += [on_floor(c, UPPER, 0.6) for c in (42, 51, 71, 74)]
DROPS += [on_floor(c, LOWER, 0.6) for c in (95, 103, 122, 134, 141, 212)]
DROPS += [(c, UPPER - 0.45) for c in (PIPE[0] + 1.5, PIPE[0] + 4.5, PIPE[0] + 7.5)]
DROPS += [(FOUNTAIN + 1.5, r) for r in (18.5, 16.5)]
# On the platform's way over the gap.
DROPS += [(c, LOWER - 0.8) for c in (GAP[0] + 1.5, GAP[0] + 4.5, GAP[0] + 7.5)]
DROPS += [(SHAFT[1] + 0.4, r) for r in (18.5, 15.5)]
DROPS += [on_floor(c, LEDGE, 0.6) for c in (170,)]
DROPS += [(GAP3[0] + 7, LOWER - 0.8)]
DROPS += [(c + 1, LOWER - 3.2) for c in SLUDGE]
DROPS += [(c, LOWER - 0.8) for c in (GAP2[0] + 1.5, GAP2[0] + 7.5)]
DROPS += [(FOUNTAIN2 + 1.5, r) for r in (18.5, 16.5)]
DROPS += [(c, UPPER - 0.45) for c in (PIPE2[0] + 2.5, PIPE2[0] + 8.5)]
DROPS += [on_floor(OVERFLOW[0] + 1, UPPER + 2, 0.6)]
OBJECTS += [drop(i + 1, p) for i, p in enumerate(DROPS)]
assert len(DROPS) == 35 and len(WEBS) == 20


def padded(o):
    return tiled.shifted(o, PAD_LEFT, PAD_TOP)


LAYOUT = ["#" * (WIDTH + PAD_LEFT + PAD_RIGHT)] * PAD_TOP + [
    "#" * PAD_LEFT + row + "#" * PAD_RIGHT for row in LAYOUT]


def build():
    tiled.check_bays("level4", ARCHES_ENTRY + ARCHES_UPPER + ARCHES_FAR + ARCHES_CISTERN, CRATES,
                     {n: (c0, c1) for n, (c0, c1, _) in WALKERS.items()},
                     {n: c for n, (c, _) in HANGERS.items()})
    doc = tiled.build_map("level4", LAYOUT, [padded(o) for o in OBJECTS],
                          tileset="../Sprites/hall.tsj")
    return doc


if __name__ == "__main__":
    tiled.run("level4", __doc__.splitlines()[0], build)

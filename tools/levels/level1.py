#!/usr/bin/env python3
"""Level 1, the first cave: writes Assets/Levels/level1.tmj.

Yuri wakes at the mouth of the dark tunnel she came through. The cave teaches, in this
order: running (the start hall), jumping (two steps up and a dip in the high plateau) and
ducking (at a cliff edge, ducking lowers the camera so she can look before she drops into
the lower hall) and, in the tunnel on the right, the attack: a slow spider first, then webs
and two more spiders. The first conversation starts a few steps from the start, once she has
found her feet.

Usage: python3 tools/levels/level1.py [--out FILE]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# 200 x 22 cells of 16 px (80 world units), with rock round the cave so the camera never
# looks past the map's edge. '#' rock, '.' air, letters decorations
# (tiled.DECOR). Columns are counted from 0 on the left, rows from 0 at the top.
LAYOUT = [
    "########################################################################################################################################################################################################",
    "########################################################################################################################################################################################################",
    "########################################################################################################################################################################################################",
    "################################################.....V..h..v....V....###################################################################################################################################",
    "######################...V....v..h....V......v..........e..............v....############################################################################################################################",
    "#####################............e..........................................############################################################################################################################",
    "####################...........................................................V..v...V...h...V..v........V...h.########################################################################################",
    "####..............h.................................m..g......c..G........................e...................e.########################################################################################",
    "####..............e...............................#######...########............................................########################################################################################",
    "####.......................................g...k..#######...########............................................########################################################################################",
    "####............p......gG...m..c....g..r..##########################.g..k.p.....................................########################################################################################",
    "############################################################################....................................########################################################################################",
    "############################################################################......................................h..v....h.......v..............V.......h......v............V......h...............####",
    "############################################################################......................................e.......e..............................e..........................................####",
    "############################################################################.............G.c........................................................................................................####",
    "############################################################################...g....p.m######...r..........g...c..p.g.........p.....g.........r.......m...........p......g.......r..................####",
    "###################################################################################################..###################################################################################################",
    "###################################################################################################..###################################################################################################",
    "########################################################################################################################################################################################################",
    "########################################################################################################################################################################################################",
    "########################################################################################################################################################################################################",
    "########################################################################################################################################################################################################",
]


YURI = "Level/objects/Yuri"
# Drops are numbered level × 1000 + their number in the level: stable across versions, since a
# saved game names them.
LEVEL = 1


def checkpoint(number, point, first=False):
    props = [("Checkpoint.manageData", YURI)]
    if first:
        props.append(("Checkpoint.firstCheckpointOfLevel", True))
    return {"name": f"checkpoint {number}", "type": "Checkpoint", "point": point, "props": props}


def drop(number, point):
    return {"name": f"drop {number}", "type": "Collectible", "point": point,
            "props": [("CollectibleId.id", LEVEL * 1000 + number)]}


def thorns(column, floor_row):
    # The brambles' picture is 12 px high: their centre is 6 px above the floor.
    return {"name": f"thorns {column}", "type": "Thorns",
            "point": (column + 0.5, floor_row - 6 / 16)}


def bramble_patch(first, floor_row):
    # Three tiles of brambles from `first`, one harm: a touch costs one heart, not three.
    return {"name": f"brambles {first}", "type": "BramblePatch",
            "point": (first + 1.5, floor_row - 6 / 16)}


def tutorial(name, cells, key):
    return {"name": name, "type": "TutorialZone", "cells": cells,
            "props": [("TutorialTrigger.tutorialText", f"Tutorial/{key}")]}


def web(number, column):
    # The tunnel is four tiles high: she can neither jump over a web nor slip past it.
    return {"name": f"web {LEVEL * 1000 + number}", "type": "Web", "point": (column + 0.5, 16 - 1.5),
            "props": [("SpiderWebId.id", LEVEL * 1000 + number)]}


def spider(number, first, last, speed=None):
    # Starts at the near end and walks away first; the attack knows it by its name, "spider".
    sid = LEVEL * 1000 + number
    route = f"patrol {sid}"
    props = [("EnemyMovement.waypoints", f'["../{route}/point 0", "../{route}/point 1"]'),
             ("SpiderId.id", sid)]
    if speed is not None:
        props.append(("EnemyMovement.speed", speed))
    return [{"name": route, "polyline": [(last + 0.5, 15.5), (first + 0.5, 15.5)]},
            {"name": "spider", "type": "Spider", "point": (first + 0.5, 15.5), "props": props}]


def speech(name, cells, key, seconds, second=None, barrier=False):
    props = [("SpeechTrigger.text", f"Speech/{key}"), ("SpeechTrigger.timeActive", seconds)]
    if second:
        props += [("tag", "double bubble"), ("SpeechTrigger.doublebubblept2", f"Speech/{second}")]
    if barrier:
        props.append(("SpeechTrigger.barrier", True))
    return {"name": name, "type": "SpeechZone", "cells": cells, "props": props}


OBJECTS = [
    # Her collider's centre, about 90 units (18 px) above the floor of row 11.
    # Her controls follow the scene's camera and read its touch controls.
    {"name": "Yuri", "type": "Yuri", "point": (22.5, 11 - 18 / 16 - 0.05),
     "props": [("PlayerMovement.camera", "Main Camera"), ("MobileControls.camera", "Main Camera"),
               ("MobileControls.joystickBehaviour", "TouchControls/knob"),
               ("MobileControls.jumpButton", "TouchControls/jump button"),
               # Her hearts and the counter on the level's interface, the shared speech bubble.
               ("PlayerLife.heart1", "Level UI/Hearts/heart 1"),
               ("PlayerLife.Heart2", "Level UI/Hearts/heart 2"),
               ("PlayerLife.Heart3", "Level UI/Hearts/heart 3"),
               ("ItemCollector.collectibleText", "Level UI/Moisture/Counter"),
               ("ItemCollector.speechBubble",
                "Level UI/Lever Button/Speech Bubble Container/Speech Bubble"),
               ("ItemCollector.fragment", "Level/objects/fragment")]},
    # She wakes beside the first checkpoint, which lights as the level starts. The spirit waits
    # a little further on; the lit checkpoint takes it along at once, unseen, until she leaves.
    checkpoint(1, (19.5, 10), first=True),
    {"name": "spirit", "type": "Spirit", "point": (25, 8.6),
     "props": [("SpiritChecki.player", YURI)]},
    # Back into the tunnel is only darkness: a wall, and a line each time she walks up to it.
    {"name": "dark wall", "type": "Wall", "cells": (13, 7, 13, 10)},
    speech("speech way back", (14, 7, 16, 10), "level1_way_back", 4.0, barrier=True),
    # Leaving a tutorial zone hides the hint, also while she already stands in the next one:
    # two free tiles between zones (she is wider than one) keep the next hint on screen.
    tutorial("tutorial run", (17, 4, 23, 10), "run"),
    tutorial("tutorial touch", (26, 4, 32, 10), "touch"),
    # The conversation itself (its blocks and lines) is the dialogue prefab's.
    {"name": "first dialogue", "type": "Level1Dialogue", "cells": (34, 4, 35, 10),
     "props": [("layer", 2)]},
    # The bubble shows one line at a time, and a trigger whose time is up hides the bubble
    # whoever's line is in it: lines lie far enough apart that one is over before she reaches
    # the next, even running at full speed (6 tiles a second).
    speech("speech drip", (37, 4, 38, 10), "level1_drip_1", 3.0, second="level1_drip_2"),
    tutorial("tutorial jump", (38, 4, 45, 9), "jump"),
    # No line here: the bubble sits where she shows up while ducking moves the camera down.
    tutorial("tutorial duck", (70, 4, 75, 10), "duck"),
    speech("speech view", (78, 6, 81, 15), "level1_view", 4.0),
    speech("speech draft", (108, 6, 110, 15), "level1_draft", 4.0),
    # Moisture along the way: on the floor where she walks, one up high in the start hall, and
    # over each danger, so the reward sits on the line of the jump.
    drop(1, (26.5, 10)),
    drop(2, (30.5, 7.6)),
    drop(3, (45.5, 9)),
    drop(4, (53.5, 7)),
    drop(5, (57, 7.2)),
    drop(6, (64.5, 7)),
    drop(7, (71.5, 10)),
    drop(8, (77, 15)),
    drop(9, (82.5, 13.3)),
    drop(10, (85.5, 15)),
    drop(11, (90, 14)),
    drop(12, (95, 13.3)),
    drop(13, (100, 13.5)),
    drop(14, (110.5, 13.3)),
    # The fragment floats over the mound, a full jump from its top.
    {"name": "fragment", "type": "Fragment", "point": (90, 11.6)},
    # Brambles fill the dip before the plateau, and grow twice in the lower hall, the second
    # well past the tar: her full jump (held, at a run) over the tar from its very edge lands
    # three tiles short of them, so she comes down on clear floor with the brambles in view.
    bramble_patch(57, 10),
    thorns(82, 16), thorns(110, 16),
    # Tar at the bottom of a pit two tiles deep: no heart saves her from it, and she starts
    # again at the lower hall's checkpoint.
    {"name": "tar pit", "type": "TarPit", "point": (100, 18 - 4 / 16)},
    # A checkpoint on the plateau, one where she lands in the lower hall, one past the last
    # brambles at the tunnel's mouth and one halfway through the tunnel, where a spider's walk
    # is still three tiles off.
    checkpoint(2, (62.5, 7)),
    checkpoint(3, (78.5, 15)),
    checkpoint(4, (114.5, 15)),
    checkpoint(5, (156.5, 15)),
    # The tunnel on teaches the attack: the hint past the last checkpoint, a slow spider with
    # room before it, then webs in twos with a spider between, and the last four webs.
    tutorial("tutorial attack", (113, 12, 120, 15), "attack"),
    *spider(1, 122, 127, speed=60),
    web(1, 131), web(2, 135),
    *spider(2, 139, 144),
    web(3, 148), web(4, 152),
    *spider(3, 160, 165),
    web(5, 169), web(6, 173), web(7, 177), web(8, 181),
    # The level end, behind the barrier that the fragment opens.
    {"name": "level end", "type": "LevelEnd", "cells": (184, 12, 186, 15),
     "props": [("EndLevel.player", "Level/objects/Yuri")]},
    {"name": "end wall", "type": "Wall", "cells": (188, 12, 188, 15)},
    # Both tunnels fade into the dark; the point is where the fade begins, mid-height.
    {"name": "dark behind", "type": "TunnelDarkLeft", "point": (13, 9)},
    {"name": "dark ahead", "type": "TunnelDarkRight", "point": (187, 14)},
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "Assets", "Levels", "level1.tmj"))
    args = parser.parse_args()
    tiled.write_map(args.out, tiled.build_map("level1", LAYOUT, OBJECTS), "tools/levels/level1.py")


if __name__ == "__main__":
    try:
        main()
    except tiled.LayoutError as e:
        sys.exit(f"level1.py: {e}")

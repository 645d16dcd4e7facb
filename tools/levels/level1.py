#!/usr/bin/env python3
"""Level 1, the first cave: writes Assets/Levels/level1.tmj.

Yuri wakes at the mouth of the dark tunnel she came through. The cave teaches, in this
order: running (the start hall), jumping (two steps up and a dip in the high plateau) and
ducking (at a cliff edge, ducking lowers the camera so she can look before she drops into
the lower hall). The first conversation starts a few steps from the start, once she has
found her feet. A tunnel on the right is the way on.

Usage: python3 tools/levels/level1.py [--out FILE]
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# 104 x 18 cells of 16 px (80 world units). '#' rock, '.' air, letters decorations
# (tiled.DECOR). Columns are counted from 0 on the left, rows from 0 at the top.
LAYOUT = [
    "########################################################################################################",
    "########################################################################################################",
    "########################################################################################################",
    "####################################.....V..h..v....V....###############################################",
    "##########...V....v..h....V......v..........e..............v....########################################",
    "#########............e..........................................########################################",
    "########...........................................................V..v...V...h...V..v....V...h.########",
    "......h.................................m..g......c..G........................e...............e.########",
    "......e...............................#######...########........................................########",
    "...............................g...k..#######.p.########........................................########",
    "....p......gG...m..c....g..r..##########################.g..k.p.................................########",
    "################################################################................................########",
    "################################################################..................................h..v.#",
    "################################################################..................................e....#",
    "################################################################.............G.c.......................#",
    "################################################################..c.k..g.m.######..r..g..m..ck....p.g..#",
    "########################################################################################################",
    "########################################################################################################",
]

TABLE = "Level1"


def text(key):
    return f"{TABLE}/{key}"


# The first conversation: the voice in the dark meets Yuri. Yuri's figure fades out when the
# last block begins, so that block is the voice's farewell.
DIALOG = [
    {"name": "You", "expression": "hottie hey", "lines": [text("dialog_01"), text("dialog_02")]},
    {"name": "Yuri", "expression": "yuri hm", "lines": [text("dialog_03")]},
    {"name": "You", "expression": "hottie oh", "lines": [text("dialog_04")]},
    {"name": "You", "expression": "hottie yes", "lines": [text("dialog_05")]},
    {"name": "Yuri", "expression": "yuri argh", "lines": [text("dialog_06")]},
    {"name": "Yuri", "expression": "yuri yay", "lines": [text("dialog_07")]},
    {"name": "You", "expression": "hottie yes", "lines": [text("dialog_08")]},
]


def tutorial(name, cells, key):
    return {"name": name, "type": "TutorialZone", "cells": cells,
            "props": [("TutorialTrigger.tutorialText", text(key))]}


def speech(name, cells, key, second=None, barrier=False):
    props = [("SpeechTrigger.text", text(key))]
    if second:
        props += [("tag", "double bubble"), ("SpeechTrigger.doublebubblept2", text(second))]
    if barrier:
        props.append(("SpeechTrigger.barrier", True))
    return {"name": name, "type": "SpeechZone", "cells": cells, "props": props}


OBJECTS = [
    # Her collider's centre, about 90 units (18 px) above the floor of row 11.
    {"name": "Yuri", "type": "Yuri", "point": (10.5, 11 - 18 / 16 - 0.05)},
    # Back into the tunnel is only darkness: a wall, and a line each time she walks up to it.
    {"name": "dark wall", "type": "Wall", "cells": (1, 7, 1, 10)},
    speech("speech back", (2, 7, 4, 10), "speech_back", barrier=True),
    tutorial("tutorial run", (5, 4, 13, 10), "tutorial_run"),
    tutorial("tutorial touch", (14, 4, 20, 10), "tutorial_touch"),
    {"name": "first dialogue", "type": "DialogZone", "cells": (22, 4, 23, 10),
     "props": [("DialogStarter.dialogs", json.dumps(DIALOG, ensure_ascii=False))]},
    speech("speech dry", (25, 4, 27, 10), "speech_dry"),
    tutorial("tutorial jump", (28, 4, 36, 9), "tutorial_jump"),
    speech("speech voice", (48, 3, 51, 7), "speech_voice_1", second="speech_voice_2"),
    tutorial("tutorial duck", (58, 4, 63, 10), "tutorial_duck"),
    speech("speech water", (84, 6, 87, 15), "speech_water"),
    # Where the level will end; the way on is still closed.
    {"name": "level end", "cells": (100, 12, 102, 15)},
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "Assets", "Levels", "level1.tmj"))
    args = parser.parse_args()
    doc = tiled.build_map("level1", LAYOUT, OBJECTS)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(tiled.dump(doc))


if __name__ == "__main__":
    try:
        main()
    except tiled.LayoutError as e:
        sys.exit(f"level1.py: {e}")

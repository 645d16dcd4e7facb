#!/usr/bin/env python3
"""Writes tests/fixtures/levels/level2_walkthrough.input: Level 2 from the start to the tunnel.

She runs right the whole way, swinging every 18 frames (a swing is 17), which tears the webs in
the doorways and knocks the spiders down before she reaches them, and jumps up the two steps.

Usage: python3 tools/replays/level2.py [--out FILE]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from script import Script  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

END = 2400


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "tests", "fixtures", "levels",
                                                   "level2_walkthrough.input"))
    args = ap.parse_args()
    s = Script("Level 2, from the start to the tunnel: running, swinging, two jumps")
    s.hold("right", 30, END)
    s.every("x", 40, END, 18)
    for frame in JUMPS:
        s.hold("w", frame, frame + 20)
    s.write(args.out, quit_at=END + 30)


JUMPS = [975, 1045]

if __name__ == "__main__":
    main()

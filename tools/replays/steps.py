#!/usr/bin/env python3
"""Writes an input script for `dewfall --replay` from higher-level steps.

A steps file is read line by line; a cursor counts frames from 0. Each step happens at the
cursor and moves it on by the frames it takes, so steps follow each other in time:

    wait N                  the cursor moves on N frames
    at N                    the cursor moves to frame N, back too: a second track of steps
                            (jumps while the dialogue runs) is laid over the first
    press KEY               KEY down, up 2 frames later (takes 2 frames)
    hold KEY N              KEY down, up N frames later (takes N frames)
    down KEY / up KEY       one edge, takes no time (keys held across other steps)
    tap X Y                 a finger down and up at pixel X, Y (takes 2 frames)
    drag X1 Y1 X2 Y2 N      a finger from X1, Y1 to X2, Y2 in N frames, then up (takes N + 1)
    repeat N STEP; STEP...  the steps after the count, N times over
    raw EVENT               one script event as it stands (`touch 3 moved 10 20`, `mouse ...`)
    quit                    the run ends at the cursor; nothing may follow

Key names are the engine's (docs/input.md), and may contain spaces (`hold left shift 10`).
Lines that are blank or start with '#' are skipped. Fingers for tap and drag are numbered 0
upwards and handed back when lifted.

With --speed PERCENT (70, 80, 90) the script is for a game running that much slower: every
frame number is stretched by 100 / PERCENT, so each step comes when it would at full speed, and
the script starts with the "speed PERCENT" header it plays back at.

Usage: python3 tools/replays/steps.py STEPS [--out FILE] [--speed PERCENT]   (stdout without --out)
"""

import argparse
import os
import sys


class StepError(Exception):
    pass


class Script:
    def __init__(self):
        self.now = 0
        self.events = []  # (frame, order, text)
        self.fingers = set()
        self.done = False

    def add(self, frame, text):
        self.events.append((frame, len(self.events), text))

    def finger(self):
        f = 0
        while f in self.fingers:
            f += 1
        self.fingers.add(f)
        return f

    def step(self, words):
        if self.done:
            raise StepError("nothing may follow quit")
        verb, args = words[0], words[1:]
        if verb == "wait":
            self.now += count(args, 1)[0]
        elif verb == "at":
            self.now = count(args, 1)[0]
        elif verb == "press":
            self.key(" ".join(args), 2)
        elif verb == "hold":
            if len(args) < 2:
                raise StepError("hold needs a key and a number of frames")
            self.key(" ".join(args[:-1]), count(args[-1:], 1)[0])
        elif verb in ("down", "up"):
            if not args:
                raise StepError(f"{verb} needs a key")
            self.add(self.now, f"{verb} {' '.join(args)}")
        elif verb == "tap":
            x, y = number(args, 2)
            f = self.finger()
            self.add(self.now, f"touch {f} began {x} {y}")
            self.add(self.now + 2, f"touch {f} ended {x} {y}")
            self.fingers.discard(f)
            self.now += 2
        elif verb == "drag":
            if len(args) != 5:
                raise StepError("drag needs X1 Y1 X2 Y2 FRAMES")
            x1, y1, x2, y2 = number(args[:4], 4)
            n = count(args[4:], 1)[0]
            f = self.finger()
            self.add(self.now, f"touch {f} began {x1} {y1}")
            for i in range(1, n + 1):
                x = round(x1 + (x2 - x1) * i / n, 2)
                y = round(y1 + (y2 - y1) * i / n, 2)
                self.add(self.now + i, f"touch {f} moved {x} {y}")
            self.add(self.now + n + 1, f"touch {f} ended {x2} {y2}")
            self.fingers.discard(f)
            self.now += n + 1
        elif verb == "repeat":
            if not args:
                raise StepError("repeat needs a count and steps")
            times = count(args[:1], 1)[0]
            body = [s.split() for s in " ".join(args[1:]).split(";") if s.strip()]
            if not body:
                raise StepError("repeat needs steps after its count")
            for _ in range(times):
                for s in body:
                    self.step(s)
        elif verb == "raw":
            if not args:
                raise StepError("raw needs an event")
            self.add(self.now, " ".join(args))
        elif verb == "quit":
            self.add(self.now, "quit")
            self.done = True
        else:
            raise StepError(f"unknown step '{verb}'")

    def key(self, name, frames):
        if not name or frames < 1:
            raise StepError("a key needs a name and at least one frame")
        self.add(self.now, f"down {name}")
        self.add(self.now + frames, f"up {name}")
        self.now += frames

    def text(self, source=None, speed=100):
        quits = [frame for frame, _, text in self.events if text == "quit"]
        if quits and any(frame > quits[0] for frame, _, _ in self.events):
            raise StepError(f"events come after quit at frame {quits[0]}")
        lines = [f"{frame * 100 // speed} {text}" for frame, _, text in sorted(self.events)]
        if speed != 100:
            lines.insert(0, f"speed {speed}")
        if source:
            flag = f" --speed {speed}" if speed != 100 else ""
            lines.insert(0, f"# Written by tools/replays/steps.py{flag} from {source}: edit "
                            "that, then write this again.")
        return "\n".join(lines) + "\n"


def count(args, n):
    if len(args) != n:
        raise StepError(f"expected {n} number(s), got {' '.join(args) or 'none'}")
    try:
        values = [int(a) for a in args]
    except ValueError:
        raise StepError(f"not a whole number: {' '.join(args)}") from None
    if any(v < 0 for v in values):
        raise StepError("numbers of frames are not negative")
    return values


def number(args, n):
    if len(args) != n:
        raise StepError(f"expected {n} number(s), got {' '.join(args) or 'none'}")
    try:
        return [float(a) if "." in a else int(a) for a in args]
    except ValueError:
        raise StepError(f"not a number: {' '.join(args)}") from None


def compile_steps(lines, name="steps", source=None, speed=100):
    script = Script()
    for i, line in enumerate(lines, start=1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        try:
            script.step(line.split())
        except StepError as e:
            raise StepError(f"{name}:{i}: {e}") from None
    try:
        return script.text(source, speed)
    except StepError as e:
        raise StepError(f"{name}: {e}") from None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("steps")
    parser.add_argument("--out")
    parser.add_argument("--speed", type=int, default=100)
    args = parser.parse_args()
    if not 1 <= args.speed <= 100:
        parser.error("--speed is a percent from 1 to 100")
    with open(args.steps, encoding="utf-8") as f:
        text = compile_steps(f.read().splitlines(), args.steps, os.path.basename(args.steps),
                             args.speed)
    if args.out:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    try:
        main()
    except StepError as e:
        sys.exit(f"steps.py: {e}")

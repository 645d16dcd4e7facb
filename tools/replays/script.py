"""Composes input scripts for --replay (docs/input.md) from a list of timed actions.

    s = Script("Level 2, from the start to the tunnel")
    s.hold("right", 30, 900)     # key down at frame 30, up at 900
    s.tap("x", 120)              # down at 120, up two frames later
    s.every("x", 60, 900, 18)    # a tap every 18 frames from 60 until 900
    s.touch_tap(0, 200, 900, 500)
    s.write(path, quit_at=1200)

Events are sorted by frame and a key's downs and ups are kept alternating, so overlapping
actions on one key merge instead of breaking the script.
"""

import os


class Script:
    def __init__(self, title):
        self.title = title
        self.keys = {}
        self.touches = []

    def hold(self, key, start, end):
        self.keys.setdefault(key, []).append((start, end))
        return self

    def tap(self, key, frame, length=2):
        return self.hold(key, frame, frame + length)

    def every(self, key, start, end, period, length=2):
        for f in range(start, end, period):
            self.tap(key, f, length)
        return self

    def touch_tap(self, finger, frame, x, y, length=1):
        self.touches.append((frame, f"touch {finger} began {x} {y}"))
        self.touches.append((frame + length, f"touch {finger} ended {x} {y}"))
        return self

    def lines(self, quit_at):
        events = []
        for key, spans in self.keys.items():
            merged = []
            for s, e in sorted(spans):
                if merged and s <= merged[-1][1]:
                    merged[-1] = (merged[-1][0], max(merged[-1][1], e))
                else:
                    merged.append((s, e))
            for s, e in merged:
                events.append((s, 0, f"down {key}"))
                events.append((e, 1, f"up {key}"))
        for f, text in self.touches:
            events.append((f, 2, text))
        events.sort()
        last = max([f for f, _, _ in events] + [0])
        if quit_at <= last:
            raise ValueError(f"quit at {quit_at} comes before the last event at {last}")
        out = [f"# {self.title}"]
        out += [f"{f} {text}" for f, _, text in events]
        out.append(f"{quit_at} quit")
        return out

    def write(self, path, quit_at):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(self.lines(quit_at)) + "\n")

#!/usr/bin/env python3
"""Soak: random valid input across every scene for a while, in the sanitizer build.

Each round picks a scene of the scene list, writes a random input script (keys held and let
go, taps and drags, the mouse), plays it headless for --frames frames and checks that the run
exits 0 and that its resident memory grows by no more than --growth MB from a quarter of the
way in to its end. Stops at the first failure, keeping the script that caused it.

    tools/soak.py --seconds 600            # build-asan/dewfall, ten minutes
    tools/soak.py --binary build/dewfall --seconds 60 --frames 20000
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Not "escape": it saves and quits, and a run that ends at once says nothing about memory.
KEYS = ["left", "right", "up", "down", "a", "d", "w", "space", "x", "c", "tab", "r", "return",
        "left shift"]


def script(rng, frames):
    """A random script the checker accepts: keys and fingers only change as they can."""
    held, fingers, mouse, lines = set(), {}, set(), []
    for frame in range(frames):
        if rng.random() > 0.2:
            continue
        kind = rng.random()
        if kind < 0.6:
            key = rng.choice(KEYS)
            lines.append(f"{frame} {'up' if key in held else 'down'} {key}")
            held ^= {key}
        elif kind < 0.9:
            finger = rng.randrange(3)
            x, y = rng.uniform(0, 1280), rng.uniform(0, 720)
            if finger not in fingers:
                fingers[finger] = True
                lines.append(f"{frame} touch {finger} began {x:.1f} {y:.1f}")
            elif rng.random() < 0.7:
                lines.append(f"{frame} touch {finger} moved {x:.1f} {y:.1f}")
            else:
                del fingers[finger]
                phase = "ended" if rng.random() < 0.9 else "cancelled"
                lines.append(f"{frame} touch {finger} {phase} {x:.1f} {y:.1f}")
        else:
            x, y = rng.uniform(0, 1280), rng.uniform(0, 720)
            if 0 in mouse:
                lines.append(f"{frame} mouse up 0 {x:.1f} {y:.1f}")
                mouse.clear()
            elif rng.random() < 0.5:
                lines.append(f"{frame} mouse move {x:.1f} {y:.1f}")
            else:
                lines.append(f"{frame} mouse down 0 {x:.1f} {y:.1f}")
                mouse.add(0)
    return "\n".join(lines) + "\n"


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def play(binary, scene, path, frames, data):
    # A small quarantine: the freed memory it holds would pass for growth.
    env = dict(os.environ, SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=8:thread_local_quarantine_size_kb=64")
    cmd = [binary, "--headless", "--scene", scene, "--replay", path, "--frames", str(frames),
           "--data-dir", data]
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    samples = []
    while proc.poll() is None:
        kb = rss_kb(proc.pid)
        if kb is not None:
            samples.append(kb)
        time.sleep(0.05)
    err = proc.stderr.read().decode(errors="replace")
    return proc.returncode, samples, err


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-asan", "dewfall"))
    ap.add_argument("--seconds", type=float, default=600)
    ap.add_argument("--frames", type=int, default=6000)
    ap.add_argument("--growth", type=float, default=32, help="MB of growth allowed in one run")
    ap.add_argument("--seed", type=int, default=None)
    args = ap.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"soak.py: no {args.binary}: build it first (cmake --build --preset asan)")
    with open(os.path.join(ROOT, "Assets", "Scenes", "SceneList.json")) as f:
        # Scenes listed before their file exists are left out.
        scenes = [s["name"] for s in json.load(f)["scenes"]
                  if os.path.exists(os.path.join(ROOT, "Assets", s["file"]))]
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="dewfall-soak-")
    print(f"soak.py: seed {seed}, scripts in {work}")
    end, runs, frames = time.monotonic() + args.seconds, 0, 0
    while time.monotonic() < end:
        scene = scenes[runs % len(scenes)]
        path = os.path.join(work, f"run{runs}.input")
        with open(path, "w") as f:
            f.write(script(rng, args.frames))
        data = tempfile.mkdtemp(dir=work)
        code, samples, err = play(args.binary, scene, path, args.frames, data)
        if code != 0:
            sys.exit(f"soak.py: {scene} with {path} exited {code}:\n{err[-4000:]}")
        # From a quarter of the way in: loading and warming up are not growth.
        if len(samples) >= 20:
            start = samples[len(samples) // 4]
            grown = (max(samples[len(samples) // 4:]) - start) / 1024
            if grown > args.growth:
                sys.exit(f"soak.py: {scene} with {path}: resident memory grew {grown:.1f} MB "
                         f"(from {start / 1024:.1f} MB)")
        runs += 1
        frames += args.frames
        os.remove(path)
    print(f"soak.py: {runs} runs, {frames} frames over every scene, all exited 0, memory flat")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Takes a screenshot of every scene of the game and writes docs/screenshots.md.

Each scene of Assets/Scenes/SceneList.json whose file exists is run in a real window (under
Xvfb when there is no display: the script restarts itself through xvfb-run) with a fresh data
folder, and frame N is kept, halved to 640 x 360 so the pictures stay small. A scene with a
committed replay in SHOTS is played from it up to the frame given there, so the picture shows
the scene as it is played; the others are shown after a second and a half with no input.

Usage: python3 tools/screenshots/shoot.py [--build DIR] [--only SCENE ...]
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "docs", "screenshots")
PAGE = os.path.join(ROOT, "docs", "screenshots.md")

# Scene -> (replay relative to the repository, frame, what the picture shows).
SHOTS = {
    "Level 1": ("tests/fixtures/levels/level1_walkthrough.input", 600,
                "on the high plateau, from the committed walk-through"),
    "Level 3": ("tests/fixtures/levels/level3_walkthrough.input", 545,
                "the wheel's lever just thrown from the lift's deck, the lift rising and Yuri's "
                "comment on the wheel, from the committed walk-through"),
    "Level 2": ("tests/fixtures/levels/level2_walkthrough.input", 835,
                "a web tearing in a doorway after her swing, a hanging spider on its thread above, "
                "from the committed walk-through"),
    "Fight": ("tests/fixtures/levels/fight_keyboard.input", 480,
              "the boss down from its web on a strike spot, Yuri within reach of it, from the "
              "committed keyboard fight"),
    "Level 4": ("tests/fixtures/levels/level4_walkthrough.input", 700,
                "shrunk inside the pipe, from the committed walk-through"),
    "Level 5": ("tests/fixtures/levels/level5_walkthrough.input", 2790,
                "going down the larder's steps to its tar pits, on the committed walk"),
    "Level 6": ("tests/fixtures/levels/level6_walkthrough.input", 1600,
                "on the balcony high under the vault, jumping for the drop on its wall as she "
                "speaks of the halls, on the committed walk"),
    "Level 7": ("tests/fixtures/levels/level7_walkthrough.input", 620,
                "during the talk on the hilltop, on the committed walk"),
}
DEFAULT_FRAME = 90

# More pictures after the scene list's: (title, scene, options, saved game to start from,
# replay, frame, file, what it shows). Saved games and replays are relative to the repository.
EXTRA = [
    ("Ending, the statistics of a finished game", "Ending", [], "tests/fixtures/menus/finished_game.json",
     None, DEFAULT_FRAME, "ending-statistics.png", "from a saved game with 83 drops, 47 webs and 12 spiders"),
    ("Fight, the boss striking", "Fight", [], None, "tests/fixtures/levels/fight_strike.input",
     548, "fight-strike.png", "down on a strike spot after its strike, the spot's rock falling "
     "in front of it, Yuri just clear, all five health parts on the bar"),
    ("Level 1 with the quick menu open", "Level 1", [], None,
     "tests/fixtures/menus/quick_menu.input", 60, "level-1-quick-menu.png",
     "after tab, the keyboard's way into the quick menu (the focus on its first button); the "
     "level behind it is paused and dimmed"),
    ("Level 3, the millrace", "Level 3", [], None,
     "tests/fixtures/levels/level3_walkthrough.input", 2560, "level-3-millrace.png",
     "under the mill, the stones of the rockfall just down on the floor round her, from the "
     "committed walk-through"),
    ("Level 3, the loft", "Level 3", [], None,
     "tests/fixtures/levels/level3_walkthrough.input", 3750, "level-3-loft.png",
     "the quiet walk past the windows at the top of the mill and Yuri's line on it, from the "
     "committed walk-through"),
    ("Level 4, the ledge over the reservoir", "Level 4", [], None,
     "tests/fixtures/levels/level4_walkthrough.input", 2250, "level-4-reservoir.png",
     "the quiet walk on the walkway over the reservoir's water and Yuri's line on it, from the "
     "committed walk-through"),
    ("Level 4, the raft over the outflow", "Level 4", [], None,
     "tests/fixtures/levels/level4_walkthrough.input", 4600, "level-4-raft.png",
     "riding the raft over the outflow's flood towards the fragment, from the committed "
     "walk-through"),
    ("Level 7, the raft over the gorge", "Level 7", [], None,
     "tests/fixtures/levels/level7_walkthrough.input", 2950, "level-7-raft.png",
     "riding the raft between the two ridges, high over the valley, on the committed walk"),
    ("Level 7, the bramble run", "Level 7", [], None,
     "tests/fixtures/levels/level7_walkthrough.input", 3880, "level-7-brambles.png",
     "jumping from the mound over the hollows of brambles on the lower meadow, on the "
     "committed walk"),
] + [
    (f"{scene} in Georgian", scene, ["--locale", "ka"],
     "tests/fixtures/menus/finished_game.json" if scene == "Ending" else None, None, DEFAULT_FRAME,
     file_name_base + "-ka.png", "with --locale ka")
    for scene, file_name_base in [("Main Menu", "main-menu"), ("Opening", "opening"),
                                  ("Ending", "ending"), ("End Menu", "end-menu"),
                                  ("Credits 2", "credits-2"), ("Controls", "controls"),
                                  ("Language Selection", "language-selection"),
                                  ("Level 1", "level-1")]
]


def file_name(scene):
    return scene.lower().replace(" ", "-") + ".png"


def shoot(binary, scene, replay, frame, out, options=(), save=None):
    with tempfile.TemporaryDirectory() as data:
        # English unless asked otherwise: a first run would show the system's language.
        options = list(options) or ["--locale", "en"]
        cmd = [binary, "--scene", scene, "--frames", str(frame), "--screenshot", out,
               "--data-dir", data] + options
        if save:
            shutil.copy(os.path.join(ROOT, save), os.path.join(data, "SaveData.json"))
        if replay:
            cmd += ["--replay", os.path.join(ROOT, replay)]
        run = subprocess.run(cmd, capture_output=True, text=True,
                             env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if run.returncode != 0 or not os.path.exists(out):
        sys.exit(f"shoot.py: {scene}: dewfall failed ({run.returncode}): {run.stderr.strip()}")
    subprocess.run(["convert", out, "-resize", "50%", "-strip", out], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--only", nargs="*", help="only these scenes (the page keeps the rest)")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            sys.exit("shoot.py: no display and no xvfb-run (tools/setup.sh installs it)")
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", sys.executable,
                               os.path.abspath(__file__)] + sys.argv[1:])
    binary = os.path.join(args.build, "dewfall")
    if not os.path.exists(binary):
        sys.exit(f"shoot.py: no {binary}: build the game first")
    with open(os.path.join(ROOT, "Assets", "Scenes", "SceneList.json"), encoding="utf-8") as f:
        scenes = json.load(f)["scenes"]
    os.makedirs(OUT_DIR, exist_ok=True)
    lines = ["# Screenshots", "",
             "Every scene of the game as it looks today, build index first. Taken by",
             "`python3 tools/screenshots/shoot.py` in a 1280 × 720 window (under Xvfb) and halved;",
             "scenes with a committed replay are shown part-way through it. Run the script again",
             "after changing a scene.", ""]
    for index, s in enumerate(scenes):
        name = s["name"]
        if not os.path.exists(os.path.join(ROOT, "Assets", s["file"])):
            continue
        replay, frame, what = SHOTS.get(name, (None, DEFAULT_FRAME, "with no input"))
        png = os.path.join(OUT_DIR, file_name(name))
        if not args.only or name in args.only:
            shoot(binary, name, replay, frame, png)
            print(f"{name}: {os.path.relpath(png, ROOT)}")
        seconds = f"{frame / 60:.1f}".rstrip("0").rstrip(".")
        lines += [f"## {index}: {name}", "",
                  f"After {seconds} s, {what}.", "",
                  f"![{name}](screenshots/{file_name(name)})", ""]
    lines += ["# More pictures", ""]
    for title, scene, options, save, replay, frame, png_name, what in EXTRA:
        png = os.path.join(OUT_DIR, png_name)
        if not args.only or scene in args.only:
            shoot(binary, scene, replay, frame, png, options, save)
            print(f"{title}: {os.path.relpath(png, ROOT)}")
        seconds = f"{frame / 60:.1f}".rstrip("0").rstrip(".")
        lines += [f"## {title}", "", f"After {seconds} s, {what}.", "",
                  f"![{title}](screenshots/{png_name})", ""]
    with open(PAGE, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()

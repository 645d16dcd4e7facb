"""The committed level maps against their generators (run by CTest).

A map with a generator (tools/levels/levelN.py) must be exactly that generator's output, so
the layout in the script is the source; a map without one is its own source (edited in Tiled).
The generators never overwrite a map that was edited since they wrote it.
"""

import glob
import json
import os
import subprocess
import sys
import tempfile
import unittest
import unittest.mock

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import tiled  # noqa: E402


def generators():
    return sorted(glob.glob(os.path.join(HERE, "level*.py")))


class CommittedMaps(unittest.TestCase):
    def test_every_generated_map_is_its_generators_output(self):
        self.assertTrue(generators())
        with tempfile.TemporaryDirectory() as tmp:
            for script in generators():
                name = os.path.splitext(os.path.basename(script))[0]
                committed = os.path.join(ROOT, "Assets", "Levels", name + ".tmj")
                out = os.path.join(tmp, name + ".tmj")
                subprocess.run([sys.executable, script, "--out", out], check=True)
                with open(committed, encoding="utf-8") as a, open(out, encoding="utf-8") as b:
                    self.assertEqual(
                        a.read(), b.read(),
                        f"Assets/Levels/{name}.tmj is not what {name}.py writes: run the "
                        f"generator, or, if the map was edited in Tiled, carry the edit into "
                        f"the layout or delete {name}.py (the map is then the source)")


class Guard(unittest.TestCase):
    LAYOUT = ["#####", "#...#", "#####"]

    def write(self, path, layout):
        tiled.write_map(path, tiled.build_map("t", layout, []), "test")

    def test_a_map_edited_after_the_generator_wrote_it_is_kept(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "t.tmj")
            self.write(path, self.LAYOUT)
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
            doc["layers"][0]["data"][6] = 1
            edited = tiled.dump(doc)
            with open(path, "w", encoding="utf-8") as f:
                f.write(edited)
            with self.assertRaises(tiled.EditedMapError):
                self.write(path, ["#####", "#.#.#", "#####"])
            with open(path, encoding="utf-8") as f:
                self.assertEqual(f.read(), edited)

    def test_an_untouched_map_is_rewritten_from_a_changed_layout(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "t.tmj")
            self.write(path, self.LAYOUT)
            self.write(path, ["#####", "#.#.#", "#####"])
            with open(path, encoding="utf-8") as f:
                self.assertEqual(len(json.load(f)["layers"][0]["data"]), 15)

    def test_a_map_that_is_not_json_is_kept(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "t.tmj")
            with open(path, "w", encoding="utf-8") as f:
                f.write("half a map")
            with self.assertRaises(tiled.EditedMapError):
                self.write(path, self.LAYOUT)


class BayRules(unittest.TestCase):
    def test_a_crate_too_near_a_beam_and_spiders_under_beams_are_refused(self):
        cases = [
            ({"crates": [10]}, "crate at column 10 has a beam at column 8"),
            ({"crates": [17]}, "crate at column 17 has a beam at column 20"),
            ({"walkers": {3: (18, 22)}}, "spider 3 walks from column 18 to 22"),
            ({"hangers": {4: 20}}, "spider 4 hangs under the beam at column 20"),
        ]
        for kwargs, message in cases:
            with self.subTest(message), self.assertRaisesRegex(tiled.LayoutError, message):
                tiled.check_bays("t", [8, 20], **kwargs)

    def test_a_crate_with_room_and_spiders_in_their_bays_pass(self):
        tiled.check_bays("t", [8, 20], crates=[12], walkers={1: (9, 19)}, hangers={2: 14})


class Level7Rules(unittest.TestCase):
    """The open air's climb: steps, gaps and arches a jump can manage."""

    def test_a_high_step_a_wide_gap_and_an_arch_on_a_step_are_refused(self):
        import level7
        cases = [
            ({(142, 145, 13): (142, 145, 12)}, [], "step up at column 142 is 3 rows high"),
            ({(224, 226, 24): (224, 227, 24), (227, 230, 8): (228, 230, 8)}, [],
             "gap at columns 224-227 is too wide"),
            ({}, [(147, 149)], "arch at columns 147-149 stands on a step"),
        ]
        for runs, arches, message in cases:
            profile = [runs.get(run, run) for run in level7.PROFILE]
            with self.subTest(message), \
                    unittest.mock.patch.object(level7, "PROFILE", profile), \
                    unittest.mock.patch.object(level7, "ARCHES", level7.ARCHES + arches), \
                    self.assertRaisesRegex(tiled.LayoutError, message):
                level7.check()
        level7.check()



class Jumps(unittest.TestCase):
    def test_hazards_a_run_jumps_are_narrow_and_far_enough_apart(self):
        for hazards, fine in [
            ([(10, 1), (17, 2), (24, 1)], True),
            ([(24, 1), (10, 1), (17, 2)], True),
            ([(10, 1), (16, 1)], False),
            ([(10, 3)], False),
        ]:
            with self.subTest(hazards=hazards):
                if fine:
                    tiled.check_jumps("t", hazards)
                else:
                    with self.assertRaises(tiled.LayoutError):
                        tiled.check_jumps("t", hazards)


if __name__ == "__main__":
    unittest.main()

"""Writes Tiled 1.8 maps (JSON .tmj) for the cave tileset from ASCII layouts.

A layout is a list of equal-length strings, one character per 16 px cell, top row first.
'#' is rock: the writer picks the cave tile for each rock cell from its neighbours (tops,
walls, undersides, inner corners), so a layout only says where rock is. Every other
character is air on the "ground" layer and, when it is a key of DECOR, that decoration on
the "decor" layer. Objects (triggers, the heroine, markers) are given in cells and written
in map pixels, the units Tiled shows.

Only the standard library is used and the output depends only on the input.
"""

import argparse
import hashlib
import json
import os
import sys

TILE = 16
TILESET = "../Sprites/cave.tsj"
FIRST_GID = 1
# The physics layer "Ground" (Assets/Settings/Physics.json): what the heroine stands on.
GROUND_LAYER = 3

# Tile ids of cave.tsj (docs/assets.md).
T = {name: i for i, name in enumerate([
    "ground_fill", "ground_top_l", "ground_top_m", "ground_top_r", "ground_fill_b",
    "wall_l", "wall_r", "corner_in_l", "corner_in_r", "ceiling_l", "ceiling_m",
    "ceiling_r", "ledge_l", "ledge_m", "ledge_r", "moss_hang", "moss_hang_end",
    "crystal_a", "crystal_b", "stalactite", "stalactite_small", "rock_small", "pebbles",
    "grass_a", "grass_b", "mushroom", "ground_bot_l", "ground_bot_r"])}

DECOR = {
    "c": "crystal_a", "k": "crystal_b", "g": "grass_a", "G": "grass_b", "m": "mushroom",
    "r": "rock_small", "p": "pebbles", "V": "stalactite", "v": "stalactite_small",
    "h": "moss_hang", "e": "moss_hang_end",
}
# Decorations that stand on rock below them, and those that hang from rock (or moss) above.
STANDING = set("ckgGmrp")
HANGING = set("Vvh")


class LayoutError(Exception):
    pass


def check_layout(name, rows):
    if not rows:
        raise LayoutError(f"{name}: empty layout")
    width = len(rows[0])
    for r, row in enumerate(rows):
        if len(row) != width:
            raise LayoutError(f"{name}: row {r} is {len(row)} cells wide, row 0 is {width}")
        for c, ch in enumerate(row):
            if ch != "#" and ch != "." and ch not in DECOR:
                raise LayoutError(f"{name}: row {r}, column {c}: unknown cell '{ch}'")
            below = rows[r + 1][c] if r + 1 < len(rows) else "#"
            above = rows[r - 1][c] if r > 0 else "#"
            if ch in STANDING and below != "#":
                raise LayoutError(f"{name}: row {r}, column {c}: '{ch}' needs rock below it")
            if ch in HANGING and above != "#" and above != "h":
                raise LayoutError(f"{name}: row {r}, column {c}: '{ch}' needs rock above it")
            if ch == "e" and above != "h":
                raise LayoutError(f"{name}: row {r}, column {c}: 'e' ends a moss 'h' above it")


def rock_tile(rows, r, c):
    """The cave tile for the rock cell at row r, column c. Outside the map counts as rock."""
    def rock(rr, cc):
        if rr < 0 or rr >= len(rows) or cc < 0 or cc >= len(rows[0]):
            return True
        return rows[rr][cc] == "#"

    up, down, left, right = rock(r - 1, c), rock(r + 1, c), rock(r, c - 1), rock(r, c + 1)
    if not up:
        if not left and right:
            return T["ground_top_l"]
        if not right and left:
            return T["ground_top_r"]
        return T["ground_top_m"]
    if not down:
        if not left and right:
            return T["ceiling_l"]
        if not right and left:
            return T["ceiling_r"]
        return T["ceiling_m"]
    if not left:
        return T["wall_l"]
    if not right:
        return T["wall_r"]
    if not rock(r - 1, c - 1):
        return T["corner_in_l"]
    if not rock(r - 1, c + 1):
        return T["corner_in_r"]
    if not rock(r + 1, c - 1):
        return T["ground_bot_l"]
    if not rock(r + 1, c + 1):
        return T["ground_bot_r"]
    # A fixed scatter of the second fill tile, so large rock does not look stamped.
    return T["ground_fill_b"] if ((c * 73856093) ^ (r * 19349663)) % 7 == 0 else T["ground_fill"]


def check_bays(name, beams, crates=(), walkers=None, hangers=None):
    """The rules of a hall cut into bays by beams (rock down to three rows over the floor, a web
    under each): a crate, two columns wide, has three free columns before it and four after it,
    under no beam, for her jump over it; a spider's walk (`walkers`: id -> first and last
    column) and a thread (`hangers`: id -> column) stay out from under the beams."""
    beams = set(beams)
    for c in crates:
        near = sorted(beams & set(range(c - 3, c + 6)))
        if near:
            raise LayoutError(f"{name}: the crate at column {c} has a beam at column {near[0]}: "
                              f"her jump over it needs three free columns before it and four "
                              f"after it")
    for n, (c0, c1) in sorted((walkers or {}).items()):
        under = sorted(beams & set(range(c0, c1 + 1)))
        if under:
            raise LayoutError(f"{name}: spider {n} walks from column {c0} to {c1}, under the "
                              f"beam at column {under[0]}")
    for n, c in sorted((hangers or {}).items()):
        if c in beams:
            raise LayoutError(f"{name}: spider {n} hangs under the beam at column {c}")


def check_jumps(name, hazards, gap=7):
    """Hazards she jumps at a run (first column, width: brambles, a tar pit): her jump covers five
    columns, so each is at most two columns wide, and the next starts at least `gap` columns
    after, leaving her ground to land on and run before she jumps again."""
    last = None
    for first, width in sorted(hazards):
        if width > 2:
            raise LayoutError(f"{name}: the hazard at column {first} is {width} columns wide: "
                              f"her jump clears two")
        if last is not None and first - last < gap:
            raise LayoutError(f"{name}: the hazard at column {first} is {first - last} columns "
                              f"after the one at {last}: she needs {gap} to land and jump again")
        last = first


def tile_layer(layer_id, name, rows, pick, properties):
    data = []
    for r, row in enumerate(rows):
        for c, _ in enumerate(row):
            tile = pick(r, c)
            data.append(0 if tile is None else tile + FIRST_GID)
    return {
        "data": data, "height": len(rows), "id": layer_id, "name": name, "opacity": 1,
        "properties": properties, "type": "tilelayer", "visible": True,
        "width": len(rows[0]), "x": 0, "y": 0,
    }


def prop(name, value):
    kind = {bool: "bool", int: "int", float: "float"}.get(type(value), "string")
    return {"name": name, "type": kind, "value": value}


def _object(name, o, i, width, height):
    obj = {"id": i, "name": o["name"], "rotation": 0, "type": o.get("type", ""),
           "visible": True}
    if "cells" in o:
        c0, r0, c1, r1 = o["cells"]
        if not (0 <= c0 <= c1 < width and 0 <= r0 <= r1 < height):
            raise LayoutError(f"{name}: object '{o['name']}' lies outside the map")
        obj.update(x=c0 * TILE, y=r0 * TILE, width=(c1 - c0 + 1) * TILE,
                   height=(r1 - r0 + 1) * TILE)
    elif "polyline" in o:
        points = o["polyline"]
        for x, y in points:
            if not (0 <= x <= width and 0 <= y <= height):
                raise LayoutError(f"{name}: route '{o['name']}' leaves the map")
        x0, y0 = points[0]
        obj.update(x=round(x0 * TILE, 2), y=round(y0 * TILE, 2), width=0, height=0,
                   polyline=[{"x": round((x - x0) * TILE, 2), "y": round((y - y0) * TILE, 2)}
                             for x, y in points])
    else:
        x, y = o["point"]
        if not (0 <= x <= width and 0 <= y <= height):
            raise LayoutError(f"{name}: object '{o['name']}' lies outside the map")
        obj.update(point=True, x=round(x * TILE, 2), y=round(y * TILE, 2), width=0,
                   height=0)
    if o.get("props"):
        obj["properties"] = [prop(k, v) for k, v in o["props"]]
    return obj


def build_map(name, rows, objects, map_properties=(), tileset=TILESET, groups=()):
    """The map as a dict. `objects` are dicts: name, type, and either cells (c0, r0, c1, r1,
    inclusive) for a rectangle, point (x, y) in cells (fractions allowed) for a point, or
    polyline [(x, y), ...] in cells for a route (its points become the route's children);
    optional props, a list of (name, value). `groups` are further object layers, (name,
    objects): each becomes one object of that name whose children are its objects (the webs a
    lever waits for). `tileset` is the .tsj beside the map's tiles; its tiles keep cave.tsj's
    ids."""
    check_layout(name, rows)
    width, height = len(rows[0]), len(rows)
    ground = tile_layer(1, "ground", rows,
                        lambda r, c: rock_tile(rows, r, c) if rows[r][c] == "#" else None,
                        [prop("sortingLayer", "Middleground"), prop("orderInLayer", 0),
                         prop("physicsLayer", GROUND_LAYER)])
    decor = tile_layer(2, "decor", rows,
                       lambda r, c: T[DECOR[rows[r][c]]] if rows[r][c] in DECOR else None,
                       [prop("collision", False), prop("sortingLayer", "Middleground"),
                        prop("orderInLayer", 1)])
    next_id = 1
    layers = [ground, decor]
    for layer_id, (layer_name, layer_objects) in enumerate([("objects", objects)] + list(groups),
                                                           start=3):
        out_objects = []
        for o in layer_objects:
            out_objects.append(_object(name, o, next_id, width, height))
            next_id += 1
        layers.append({"draworder": "index", "id": layer_id, "name": layer_name,
                       "objects": out_objects, "opacity": 1, "type": "objectgroup",
                       "visible": True, "x": 0, "y": 0})
    doc = {
        "compressionlevel": -1, "height": height, "infinite": False,
        "layers": layers, "nextlayerid": len(layers) + 1,
        "nextobjectid": next_id, "orientation": "orthogonal",
        "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
        "tilesets": [{"firstgid": FIRST_GID, "source": tileset}], "tilewidth": TILE,
        "type": "map", "version": "1.8", "width": width,
    }
    if map_properties:
        doc["properties"] = [prop(k, v) for k, v in map_properties]
    return doc


def dump(doc):
    """JSON text as Tiled lays it out, with each layer's tile data in rows of the map's width."""
    doc = json.loads(json.dumps(doc))
    rows_of = {}
    for layer in doc["layers"]:
        if layer["type"] == "tilelayer":
            marker = f"@@tiles {layer['id']}@@"
            w = layer["width"]
            data = layer["data"]
            rows_of[marker] = ",\n   ".join(", ".join(str(v) for v in data[i:i + w])
                                            for i in range(0, len(data), w))
            layer["data"] = marker
    text = json.dumps(doc, indent=1, ensure_ascii=False, sort_keys=True)
    for marker, rows in rows_of.items():
        text = text.replace(json.dumps(marker), "[" + rows + "]")
    return text + "\n"


# The map property that says which generator wrote the map and a fingerprint of what it wrote.
# Tiled keeps map properties, so a map edited and saved in Tiled no longer matches it.
STAMP = "generatedBy"


class EditedMapError(LayoutError):
    pass


def _fingerprint(doc):
    return hashlib.sha256(dump(doc).encode("utf-8")).hexdigest()[:16]


def _unstamped(doc):
    """The map without its stamp, and the stamp's value (None when there is none)."""
    doc = json.loads(json.dumps(doc))
    props = doc.get("properties", [])
    stamp = next((p["value"] for p in props if p.get("name") == STAMP), None)
    props = [p for p in props if p.get("name") != STAMP]
    if props:
        doc["properties"] = props
    else:
        doc.pop("properties", None)
    return doc, stamp


def write_map(path, doc, generator):
    """Writes the map stamped with `generator`. A map already at `path` is overwritten only when
    it is exactly what a generator wrote, or what this run writes: a map edited in Tiled is the
    source from then on and is never lost to a run of the generator."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            try:
                old, stamp = _unstamped(json.load(f))
            except ValueError:
                old, stamp = None, None
        stamped_by_generator = stamp is not None and stamp.endswith(" " + _fingerprint(old))
        if old is None or not (stamped_by_generator or dump(old) == dump(doc)):
            raise EditedMapError(
                f"{path} was changed since {generator} wrote it (edited in Tiled?); it is the "
                "source now: carry its changes into the layout, or move it away to regenerate")
    stamped = json.loads(json.dumps(doc))
    stamped.setdefault("properties", []).append(
        prop(STAMP, f"{generator} {_fingerprint(doc)}"))
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(stamped))


# Pieces every level generator places the same way.
YURI = "Level/objects/Yuri"
# Her controls and hearts on the level's interface.
HEROINE_PROPS = [
    ("PlayerMovement.camera", "Main Camera"), ("MobileControls.camera", "Main Camera"),
    ("MobileControls.joystickBehaviour", "TouchControls/knob"),
    ("MobileControls.jumpButton", "TouchControls/jump button"),
    ("PlayerLife.heart1", "Level UI/Hearts/heart 1"),
    ("PlayerLife.Heart2", "Level UI/Hearts/heart 2"),
    ("PlayerLife.Heart3", "Level UI/Hearts/heart 3"),
]
SPEECH_BUBBLE = "Level UI/Lever Button/Speech Bubble Container/Speech Bubble"
# Where her moisture counts, what she says as she picks up and where the fragment is.
COLLECTOR_PROPS = [
    ("ItemCollector.collectibleText", "Level UI/Moisture/Counter"),
    ("ItemCollector.speechBubble", SPEECH_BUBBLE),
    ("ItemCollector.fragment", "Level/objects/fragment"),
]


def heroine(point, props):
    return {"name": "Yuri", "type": "Yuri", "point": point, "props": props}


def checkpoint(number, point, first=False):
    props = [("Checkpoint.manageData", YURI)]
    if first:
        props.append(("Checkpoint.firstCheckpointOfLevel", True))
    return {"name": f"checkpoint {number}", "type": "Checkpoint", "point": point,
            "props": props}


def drop(level, number, point):
    return {"name": f"drop {number}", "type": "Collectible", "point": point,
            "props": [("CollectibleId.id", level * 1000 + number)]}


def web(level, number, point):
    return {"name": f"web {number}", "type": "Web", "point": point,
            "props": [("SpiderWebId.id", level * 1000 + number)]}


def speech(name, cells, key, seconds):
    return {"name": name, "type": "SpeechZone", "cells": cells,
            "props": [("SpeechTrigger.text", f"Speech/{key}"), ("SpeechTrigger.timeActive", seconds)]}


def waypoints(route, count=2):
    """The references to a route's first `count` points, as a component's list of waypoints."""
    return json.dumps([f"../{route}/point {i}" for i in range(count)])


def hanging(level, n, col, top, bottom):
    """A spider going up and down its thread at column `col` (its middle) between rows `top` and
    `bottom` (of its centre, cells), and the thread's route."""
    route = f"thread {level * 1000 + n}"
    return [
        {"name": route, "polyline": [(col, top), (col, bottom)]},
        {"name": "spider", "type": "HangingSpider", "point": (col, top),
         "props": [("SpiderId.id", level * 1000 + n),
                   ("EnemyMovement.waypoints", waypoints(route))]},
    ]


def walker(level, n, x0, x1, y, baby=False):
    """A spider walking to and fro between x0 and x1 at height y (cells), and its route."""
    route = f"patrol {level * 1000 + n}"
    return [
        {"name": route, "polyline": [(x0, y), (x1, y)]},
        # Spiders are known by their name: every one is "spider".
        {"name": "spider", "type": "BabySpider" if baby else "Spider", "point": (x0, y),
         "props": [("SpiderId.id", level * 1000 + n),
                   ("EnemyMovement.waypoints", waypoints(route))]},
    ]


def rockfall(k, trigger, rocks, wait_row, floor, world):
    """Rocks waiting over a floor that fall as she enters the trigger: `trigger` its first and
    last column, `rocks` their columns, `wait_row` the row they wait in, `world` a function from
    cells to world units (a rock is told where it starts in them). The trigger fires on any body:
    put it where she alone goes."""
    out, names = [], []
    for j, col in enumerate(rocks, start=1):
        rock, landing = f"rock {k}.{j}", f"rock landing {k}.{j}"
        start = (col + 0.5, wait_row)
        out.append({"name": landing, "type": "RockLanding", "point": (col + 0.5, floor - 0.3)})
        out.append({"name": rock, "type": "Rock", "point": start,
                    "props": [("FallingRock.targetposition", f"../{landing}"),
                              ("FallingRock.originalPosition", str(list(world(*start)))),
                              ("FallingRock.impact", f"../{landing}"),
                              ("FallingRock.dust", f"../{landing}")]})
        names.append(f'"../{rock}"')
    t0, t1 = trigger
    out.append({"name": f"rockfall {k}", "type": "RockfallTrigger",
                "cells": (t0, floor - 3, t1, floor - 1),
                "props": [("RockfallTrigger.rocks", "[" + ", ".join(names) + "]")]})
    return out


def tar_pit(col, floor):
    """Tar at the bottom of a pit two columns wide (from `col`) and two rows deep."""
    return {"name": f"tar pit {col}", "type": "TarPit", "point": (col + 1, floor + 2 - 4 / 16)}


def shifted(o, columns, rows):
    """The object moved by whole cells: a layout drawn without its border of rock is moved in."""
    o = dict(o)
    if "cells" in o:
        c0, r0, c1, r1 = o["cells"]
        o["cells"] = (c0 + columns, r0 + rows, c1 + columns, r1 + rows)
    elif "polyline" in o:
        o["polyline"] = [(x + columns, y + rows) for x, y in o["polyline"]]
    else:
        x, y = o["point"]
        o["point"] = (x + columns, y + rows)
    return o


def numbered_left_to_right(level, objects):
    """Drops and counted webs numbered from left to right (level x 1000 + n), so a layout can
    move them or add parts without renumbering by hand. Objects made by drop() and web()."""
    out = [dict(o) for o in objects]
    for kind, prefix, field in (("Collectible", "drop", "CollectibleId.id"),
                                ("Web", "web", "SpiderWebId.id")):
        ours = sorted((o for o in out if o.get("type") == kind), key=lambda o: o["point"])
        for n, o in enumerate(ours, start=1):
            o["name"] = f"{prefix} {n}"
            o["props"] = [(k, level * 1000 + n if k == field else v) for k, v in o["props"]]
    return out


class FloorPlacer:
    """Places things on a layout whose floor row changes along the way (Levels 5 and 6):
    columns are design columns, `margin` columns of rock lie left of column 0, `floor_row(col)`
    is the row under her feet there, heights are in map pixels above that floor."""

    def __init__(self, level, margin, px, floor_row):
        self.level, self.margin, self.px, self.floor_row = level, margin, px, floor_row

    def cells(self, col, above_px):
        """Map cells of a point `above_px` map pixels above the floor at design column `col`."""
        return (col + self.margin + 0.5, self.floor_row(int(col)) - above_px / self.px)

    def speech(self, name, col, key, seconds):
        """A line of Yuri's in her bubble as she walks past `col` (two columns wide, hall high)."""
        c, _ = self.cells(col, 0)
        floor = self.floor_row(col)
        return speech(name, (int(c), int(floor - 7), int(c) + 1, floor - 1), key, seconds)

    def drop(self, col, above_px=8):
        """A drop; drops and counted webs are numbered by numbered_left_to_right()."""
        return drop(self.level, 0, self.cells(col, above_px))

    def web(self, col):
        return web(self.level, 0, self.cells(col, 24))

    def thorns(self, col):
        """One tile of brambles on the floor (their picture is 12 px high)."""
        return {"name": f"thorns {col}", "type": "Thorns",
                "point": (col + self.margin + 0.5, self.floor_row(col) - 6 / 16)}

    def tar_pit(self, col):
        """Tar at the bottom of a pit two columns wide, from `col`: no heart saves her from it."""
        return {"name": f"tar pit {col}", "type": "TarPit",
                "point": (col + self.margin + 1, self.floor_row(col) - 4 / 16)}

    def walker(self, n, c0, c1, baby=False):
        y = self.cells(c0, 4 if baby else 7)[1]
        return walker(self.level, n, c0 + self.margin + 0.5, c1 + self.margin + 0.5, y, baby)

    def checkpoint(self, n, col, first=False):
        return checkpoint(n, self.cells(col, 16), first)


ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def run(name, description, build):
    """A generator's command line: writes build()'s map to Assets/Levels/<name>.tmj, or --out."""
    try:
        parser = argparse.ArgumentParser(description=description)
        parser.add_argument("--out", default=os.path.join(ROOT, "Assets", "Levels", name + ".tmj"))
        args = parser.parse_args()
        write_map(args.out, build(), f"tools/levels/{name}.py")
    except LayoutError as e:
        sys.exit(f"{name}.py: {e}")

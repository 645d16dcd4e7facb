#!/usr/bin/env python3
"""Builds the game's sprite atlases from text pixel art.

Each source in Assets/Sprites/src/*.txt describes one atlas: a palette of
one-character keys, reusable parts and frames. The tool packs the frames into
Assets/Sprites/<atlas>.png and writes Assets/Sprites/<atlas>.atlas.json (plus a
Tiled tileset for tile atlases). Output depends only on the sources: the same
input gives the same bytes.

Usage: python3 tools/art/pixelart.py [SOURCE.txt ...] [--out DIR]
With no sources it builds every Assets/Sprites/src/*.txt.
"""

import argparse
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generators  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TRANSPARENT = (0, 0, 0, 0)


class ArtError(Exception):
    pass


def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a)."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def parse_color(text, where):
    if text in ("none", "transparent"):
        return TRANSPARENT
    t = text.lstrip("#")
    if len(t) not in (6, 8) or any(c not in "0123456789abcdefABCDEF" for c in t):
        raise ArtError(f"{where}: colour '{text}' is not #rrggbb or #rrggbbaa")
    r, g, b = int(t[0:2], 16), int(t[2:4], 16), int(t[4:6], 16)
    a = int(t[6:8], 16) if len(t) == 8 else 255
    return (r, g, b, a)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[TRANSPARENT] * w for _ in range(h)]

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [row[:] for row in self.px]
        return c

    def set(self, x, y, color):
        if 0 <= x < self.w and 0 <= y < self.h and color is not None:
            if color[3] == 255 or self.px[y][x][3] == 0:
                self.px[y][x] = color
            elif color[3] > 0:
                self.px[y][x] = blend(self.px[y][x], color)

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return TRANSPARENT


def blend(dst, src):
    sa = src[3] / 255.0
    da = dst[3] / 255.0
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return TRANSPARENT
    ch = [round((src[i] * sa + dst[i] * da * (1 - sa)) / oa) for i in range(3)]
    return (ch[0], ch[1], ch[2], round(oa * 255))


class Frame:
    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.canvas = None
        self.pivot = (0.5, 0.5)
        self.props = []


class Source:
    """One parsed .txt source: palette, parts, frames and atlas settings."""

    def __init__(self, path):
        self.path = path
        self.atlas = None
        self.padding = 1
        self.ppu = 0.2
        self.width = 256
        self.tiles = 0
        self.mirror = None
        self.palette = {}
        self.parts = {}
        self.frames = []
        self.parse()

    def err(self, lineno, msg):
        return ArtError(f"{self.path}:{lineno}: {msg}")

    def parse(self):
        with open(self.path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        i = 0
        while i < len(lines):
            lineno = i + 1
            line = lines[i].rstrip()
            i += 1
            stripped = line.strip()
            if not stripped or stripped.startswith("//"):
                continue
            words = stripped.split()
            cmd = words[0]
            if cmd == "atlas":
                self.atlas = self.one_arg(words, lineno)
            elif cmd == "padding":
                self.padding = self.int_arg(words, lineno)
            elif cmd == "width":
                self.width = self.int_arg(words, lineno)
            elif cmd == "ppu":
                try:
                    self.ppu = float(self.one_arg(words, lineno))
                except ValueError:
                    raise self.err(lineno, "'ppu' needs a number")
            elif cmd == "tiles":
                self.tiles = self.int_arg(words, lineno)
            elif cmd == "mirror":
                if len(words) != 3:
                    raise self.err(lineno, "mirror needs two name fragments, e.g. 'mirror _r_ _l_'")
                self.mirror = (words[1], words[2])
            elif cmd == "palette":
                i = self.parse_palette(lines, i)
            elif cmd == "part":
                name = self.one_arg(words, lineno)
                rows, i = self.read_rows(lines, i)
                self.parts[name] = self.grid_canvas(rows, lineno)
            elif cmd == "frame":
                i = self.parse_frame(words, lines, i, lineno)
            else:
                raise self.err(lineno, f"unknown directive '{cmd}'")
        if not self.atlas:
            raise ArtError(f"{self.path}: no 'atlas NAME' line")
        if not self.frames:
            raise ArtError(f"{self.path}: atlas '{self.atlas}' has no frames")

    def one_arg(self, words, lineno):
        if len(words) != 2:
            raise self.err(lineno, f"'{words[0]}' takes exactly one argument")
        return words[1]

    def int_arg(self, words, lineno):
        try:
            return int(self.one_arg(words, lineno))
        except ValueError:
            raise self.err(lineno, f"'{words[0]}' needs an integer")

    def parse_palette(self, lines, i):
        while i < len(lines):
            lineno = i + 1
            s = lines[i].strip()
            i += 1
            if not s or s.startswith("//"):
                continue
            if s == "end":
                return i
            parts = s.split()
            if len(parts) < 2 or len(parts[0]) != 1:
                raise self.err(lineno, "palette entries are 'K #rrggbb[aa]' with a one-character key")
            self.palette[parts[0]] = parse_color(parts[1], f"{self.path}:{lineno}")
        raise self.err(len(lines), "palette block has no 'end'")

    def read_rows(self, lines, i):
        rows = []
        while i < len(lines):
            lineno = i + 1
            s = lines[i].rstrip()
            i += 1
            if s.strip() == "end":
                return rows, i
            if s.strip().startswith("@"):
                raise self.err(lineno, "parts hold only pixel rows")
            rows.append((lineno, s.strip()))
        raise self.err(len(lines), "block has no 'end'")

    def color(self, key, lineno):
        if key not in self.palette:
            raise self.err(lineno, f"key '{key}' is not in the palette")
        return self.palette[key]

    def grid_canvas(self, rows, lineno):
        rows = [r for r in rows if r[1]]
        if not rows:
            raise self.err(lineno, "empty pixel grid")
        w = max(len(r[1]) for r in rows)
        c = Canvas(w, len(rows))
        for y, (ln, row) in enumerate(rows):
            for x, ch in enumerate(row):
                col = self.color(ch, ln)
                if col[3]:
                    c.px[y][x] = col
        return c

    def find_frame(self, name, lineno):
        for f in self.frames:
            if f.name == name:
                return f
        raise self.err(lineno, f"no earlier frame named '{name}'")

    def parse_frame(self, words, lines, i, lineno):
        if len(words) < 2:
            raise self.err(lineno, "frame needs a name")
        frame = Frame(words[1], lineno)
        if any(f.name == frame.name for f in self.frames):
            raise self.err(lineno, f"frame '{frame.name}' defined twice")
        size = None
        for attr in words[2:]:
            if "=" not in attr:
                raise self.err(lineno, f"frame attribute '{attr}' is not key=value")
            k, v = attr.split("=", 1)
            try:
                if k == "size":
                    w, h = v.lower().split("x")
                    size = (int(w), int(h))
                elif k == "pivot":
                    px, py = v.split(",")
                    frame.pivot = (float(px), float(py))
                elif k == "from":
                    src = self.find_frame(v, lineno)
                    frame.canvas = src.canvas.copy()
                    frame.pivot = src.pivot
                    frame.props = list(src.props)
                else:
                    raise self.err(lineno, f"unknown frame attribute '{k}'")
            except ValueError:
                raise self.err(lineno, f"frame attribute '{attr}' has a malformed value")
        if size and frame.canvas is None:
            frame.canvas = Canvas(*size)
        grid_rows, grid_at = [], (0, 0)

        def flush_grid():
            nonlocal grid_rows
            if grid_rows:
                g = self.grid_canvas(grid_rows, grid_rows[0][0])
                if frame.canvas is None:
                    frame.canvas = Canvas(g.w + grid_at[0], g.h + grid_at[1])
                paste(frame.canvas, g, grid_at[0], grid_at[1])
                grid_rows = []

        while i < len(lines):
            ln = i + 1
            s = lines[i].strip()
            i += 1
            if not s or s.startswith("//"):
                continue
            if s == "end":
                flush_grid()
                if frame.canvas is None:
                    raise self.err(lineno, f"frame '{frame.name}' draws nothing and has no size")
                self.frames.append(frame)
                return i
            if s.startswith("@"):
                flush_grid()
                op = s[1:].split()
                if op[0] == "grid":
                    try:
                        grid_at = (int(op[1]), int(op[2]))
                    except (IndexError, ValueError):
                        raise self.err(ln, "'@grid' needs two integers: X Y")
                    continue
                if frame.canvas is None:
                    raise self.err(ln, f"frame '{frame.name}' needs size=WxH before '@{op[0]}'")
                self.apply_op(frame, op, ln)
            else:
                grid_rows.append((ln, s))
        raise self.err(lineno, f"frame '{frame.name}' has no 'end'")

    def apply_op(self, frame, op, ln):
        c = frame.canvas
        name, args = op[0], op[1:]

        def ints(n):
            if len(args) < n:
                raise self.err(ln, f"'@{name}' needs {n} numbers")
            try:
                return [int(a) for a in args[:n]]
            except ValueError:
                raise self.err(ln, f"'@{name}' arguments must be integers")

        if name == "use":
            if not args or args[0] not in self.parts:
                raise self.err(ln, f"'@use' names unknown part '{args[0] if args else ''}'")
            part = self.parts[args[0]]
            args = args[1:]
            x, y = ints(2)
            flags = args[2:]
            for fl in flags:
                if fl not in ("flip", "flipv"):
                    raise self.err(ln, f"'@use' flag '{fl}' is not flip or flipv")
            if "flip" in flags:
                part = flipped(part)
            if "flipv" in flags:
                part = flipped_v(part)
            paste(c, part, x, y)
        elif name == "rect":
            x, y, w, h = ints(4)
            col = self.color(self.key_arg(args, 4, name, ln), ln)
            for yy in range(y, y + h):
                for xx in range(x, x + w):
                    c.set(xx, yy, col)
        elif name in ("rrect", "rrectline"):
            x, y, w, h, r = ints(5)
            col = self.color(self.key_arg(args, 5, name, ln), ln)
            for yy in range(y, y + h):
                for xx in range(x, x + w):
                    inside = in_rrect(xx - x, yy - y, w, h, r)
                    if name == "rrect" and inside:
                        c.set(xx, yy, col)
                    elif name == "rrectline" and inside and not all(
                        in_rrect(xx - x + dx, yy - y + dy, w, h, r)
                        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                    ):
                        c.set(xx, yy, col)
        elif name in ("disc", "ring"):
            cx, cy, r = ints(3)
            col = self.color(self.key_arg(args, 3, name, ln), ln)
            for yy in range(cy - r - 1, cy + r + 2):
                for xx in range(cx - r - 1, cx + r + 2):
                    d = math.hypot(xx - cx, yy - cy)
                    if name == "disc" and d <= r + 0.3:
                        c.set(xx, yy, col)
                    elif name == "ring" and r - 0.7 <= d <= r + 0.3:
                        c.set(xx, yy, col)
        elif name == "line":
            x0, y0, x1, y1 = ints(4)
            col = self.color(self.key_arg(args, 4, name, ln), ln)
            n = max(abs(x1 - x0), abs(y1 - y0), 1)
            for k in range(n + 1):
                c.set(round(x0 + (x1 - x0) * k / n), round(y0 + (y1 - y0) * k / n), col)
        elif name == "recolor":
            if len(args) % 2 or not args:
                raise self.err(ln, "'@recolor' takes pairs of keys: FROM TO ...")
            pairs = [(self.color(args[k], ln), self.color(args[k + 1], ln)) for k in range(0, len(args), 2)]
            for yy in range(c.h):
                for xx in range(c.w):
                    for a, b in pairs:
                        if c.px[yy][xx] == a:
                            c.px[yy][xx] = b
                            break
        elif name == "shift":
            dx, dy = ints(2)
            old = c.copy()
            c.px = [[TRANSPARENT] * c.w for _ in range(c.h)]
            for yy in range(c.h):
                for xx in range(c.w):
                    if old.px[yy][xx][3]:
                        c.set(xx + dx, yy + dy, old.px[yy][xx])
        elif name == "flip":
            frame.canvas = flipped(c)
        elif name == "erase":
            x, y, w, h = ints(4)
            for yy in range(max(0, y), min(c.h, y + h)):
                for xx in range(max(0, x), min(c.w, x + w)):
                    c.px[yy][xx] = TRANSPARENT
        elif name == "gen":
            if not args:
                raise self.err(ln, "'@gen' needs a generator name")
            params = {}
            for a in args[1:]:
                if "=" not in a:
                    raise self.err(ln, f"'@gen' parameter '{a}' is not key=value")
                k, v = a.split("=", 1)
                params[k] = v
            gen = getattr(generators, "gen_" + args[0], None)
            if gen is None:
                raise self.err(ln, f"unknown generator '{args[0]}'")
            try:
                gen(c, self.palette, params)
            except KeyError as e:
                raise self.err(ln, f"generator '{args[0]}' needs palette key or parameter {e}")
        elif name == "prop":
            if len(args) != 2:
                raise self.err(ln, "'@prop' takes NAME VALUE")
            frame.props.append((args[0], args[1]))
        else:
            raise self.err(ln, f"unknown operation '@{name}'")

    def key_arg(self, args, idx, name, ln):
        if len(args) <= idx:
            raise self.err(ln, f"'@{name}' needs a palette key after its numbers")
        return args[idx]


def in_rrect(x, y, w, h, r):
    if x < 0 or y < 0 or x >= w or y >= h:
        return False
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.5


def paste(dst, src, ox, oy):
    for y in range(src.h):
        for x in range(src.w):
            p = src.px[y][x]
            if p[3]:
                dst.set(ox + x, oy + y, p)


def flipped(c):
    o = Canvas(c.w, c.h)
    o.px = [list(reversed(row)) for row in c.px]
    return o


def flipped_v(c):
    o = Canvas(c.w, c.h)
    o.px = [row[:] for row in reversed(c.px)]
    return o


def expand_mirrors(src):
    if not src.mirror:
        return src.frames
    a, b = src.mirror
    out = []
    names = {f.name for f in src.frames}
    for f in src.frames:
        out.append(f)
        if a in f.name:
            m = Frame(f.name.replace(a, b), f.line)
            if m.name in names:
                raise ArtError(f"{src.path}:{f.line}: mirrored name '{m.name}' clashes with a drawn frame")
            m.canvas = flipped(f.canvas)
            m.pivot = (1.0 - f.pivot[0], f.pivot[1])
            m.props = f.props
            out.append(m)
    return out


def pack_shelves(frames, width, pad):
    """Shelf packing, tallest first, ties by source order; deterministic."""
    order = sorted(range(len(frames)), key=lambda k: (-frames[k].canvas.h, k))
    places = {}
    x, y, shelf_h = pad, pad, 0
    for k in order:
        c = frames[k].canvas
        if c.w + 2 * pad > width:
            raise ArtError(f"frame '{frames[k].name}' ({c.w} px) is wider than the atlas width {width}")
        if x + c.w + pad > width:
            x, y, shelf_h = pad, y + shelf_h + pad, 0
        places[k] = (x, y)
        x += c.w + pad
        shelf_h = max(shelf_h, c.h)
    height = y + shelf_h + pad
    return places, width, height


def pack_tiles(frames, cols, src):
    """Tiles keep their order in a grid; each tile's edge is repeated into the
    1 px gutter around it so filtered sampling never pulls in transparency."""
    for f in frames:
        if (f.canvas.w, f.canvas.h) != (frames[0].canvas.w, frames[0].canvas.h):
            raise ArtError(f"{src.path}:{f.line}: tile '{f.name}' differs in size from the first tile")
    tw, th = frames[0].canvas.w, frames[0].canvas.h
    rows = (len(frames) + cols - 1) // cols
    places = {k: (1 + (k % cols) * (tw + 2), 1 + (k // cols) * (th + 2)) for k in range(len(frames))}
    return places, cols * (tw + 2), rows * (th + 2), (tw, th, rows)


def build(path, out_dir):
    src = Source(path)
    frames = expand_mirrors(src)
    tile_info = None
    if src.tiles:
        places, w, h, tile_info = pack_tiles(frames, src.tiles, src)
    else:
        places, w, h = pack_shelves(frames, src.width, src.padding)
    img = Canvas(w, h)
    for k, f in enumerate(frames):
        x0, y0 = places[k]
        for y in range(f.canvas.h):
            img.px[y0 + y][x0 : x0 + f.canvas.w] = f.canvas.px[y]
        if tile_info:
            extrude(img, x0, y0, f.canvas.w, f.canvas.h)
    png_name = src.atlas + ".png"
    write_png(os.path.join(out_dir, png_name), w, h, img.px)

    sprites = {}
    for k, f in enumerate(frames):
        x0, y0 = places[k]
        rect = [x0, y0, f.canvas.w, f.canvas.h]
        entry = {"rect": rect, "pivot": [round(f.pivot[0], 4), round(f.pivot[1], 4)]}
        if tile_info:
            sprites[f"tile_{k}"] = entry
        sprites[f.name] = dict(entry)
    with open(os.path.join(out_dir, src.atlas + ".atlas.json"), "w", encoding="utf-8") as fh:
        fh.write(atlas_json(png_name, src.ppu, sprites))
    if tile_info:
        write_tileset(src, frames, out_dir, png_name, w, h, tile_info)
    return src.atlas, len(frames), (w, h)


def atlas_json(texture, ppu, sprites):
    """The atlas document with one line per sprite, so diffs stay readable."""
    lines = [
        "{",
        f'  "texture": {json.dumps(texture)},',
        f'  "pixelsPerUnit": {json.dumps(ppu)},',
        '  "sprites": {',
    ]
    items = list(sprites.items())
    for k, (name, entry) in enumerate(items):
        comma = "," if k + 1 < len(items) else ""
        lines.append(f"    {json.dumps(name)}: {json.dumps(entry)}{comma}")
    lines += ["  }", "}", ""]
    return "\n".join(lines)


def extrude(img, x0, y0, w, h):
    for y in range(h):
        img.px[y0 + y][x0 - 1] = img.px[y0 + y][x0]
        img.px[y0 + y][x0 + w] = img.px[y0 + y][x0 + w - 1]
    for x in range(x0 - 1, x0 + w + 1):
        img.px[y0 - 1][x] = img.px[y0][x]
        img.px[y0 + h][x] = img.px[y0 + h - 1][x]


def write_tileset(src, frames, out_dir, png_name, w, h, tile_info):
    tw, th, _ = tile_info
    tiles = []
    for k, f in enumerate(frames):
        props = [{"name": "name", "type": "string", "value": f.name}]
        props += [{"name": n, "type": "string", "value": v} for n, v in f.props]
        tiles.append({"id": k, "properties": props})
    ts = {
        "columns": src.tiles,
        "image": png_name,
        "imageheight": h,
        "imagewidth": w,
        "margin": 1,
        "name": src.atlas,
        "spacing": 2,
        "tilecount": len(frames),
        "tiledversion": "1.8.2",
        "tileheight": th,
        "tiles": tiles,
        "tilewidth": tw,
        "type": "tileset",
        "version": "1.8",
    }
    with open(os.path.join(out_dir, src.atlas + ".tsj"), "w", encoding="utf-8") as fh:
        json.dump(ts, fh, indent=2)
        fh.write("\n")


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("sources", nargs="*")
    ap.add_argument("--out", default=os.path.join(ROOT, "Assets", "Sprites"))
    args = ap.parse_args(argv)
    sources = args.sources
    if not sources:
        sdir = os.path.join(ROOT, "Assets", "Sprites", "src")
        sources = sorted(os.path.join(sdir, n) for n in os.listdir(sdir) if n.endswith(".txt"))
    try:
        for s in sources:
            name, n, (w, h) = build(s, args.out)
            print(f"{name}: {n} sprites, {w}x{h} px")
    except ArtError as e:
        print(f"pixelart: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""Procedural painters for pictures too large to author pixel by pixel.

A source calls one with '@gen NAME key=value ...'. Each painter draws into the
frame's canvas using the source's palette keys (ramps are strings of keys from
dark to light), so the palette stays in the source. Every painter seeds its own
random generator and tiles horizontally where a parallax layer needs it.
"""

import math
import random

BAYER4 = [
    [0, 8, 2, 10],
    [12, 4, 14, 6],
    [3, 11, 1, 9],
    [15, 7, 13, 5],
]


def dither(x, y, v, n):
    """Index 0..n-1 for brightness v in [0, 1], ordered-dithered."""
    t = (BAYER4[y & 3][x & 3] + 0.5) / 16.0
    i = int(v * (n - 1) + t)
    return max(0, min(n - 1, i))


class PeriodicNoise:
    """1D value noise that repeats every `period` pixels."""

    def __init__(self, rng, period, cells):
        self.period = period
        self.cells = cells
        self.vals = [rng.random() for _ in range(cells)]

    def __call__(self, x):
        u = (x % self.period) / self.period * self.cells
        i = int(u)
        f = u - i
        f = f * f * (3 - 2 * f)
        a = self.vals[i % self.cells]
        b = self.vals[(i + 1) % self.cells]
        return a + (b - a) * f


def fbm(rng, period, octaves, base_cells):
    layers = [PeriodicNoise(rng, period, base_cells * (2**k)) for k in range(octaves)]

    def f(x):
        total, amp, norm = 0.0, 1.0, 0.0
        for n in layers:
            total += n(x) * amp
            norm += amp
            amp *= 0.5
        return total / norm

    return f


def ramp(palette, params, name):
    keys = params[name]
    return [palette[k] for k in keys]


def wrap_dist(a, b, period):
    d = abs(a - b) % period
    return min(d, period - d)


def gen_cave_far(c, palette, params):
    """Opaque backmost layer: a dim cavern, distant columns, crystals glowing on the floor."""
    rng = random.Random(int(params.get("seed", 1)))
    sky = ramp(palette, params, "sky")
    rock = ramp(palette, params, "rock")
    glow = ramp(palette, params, "glow")
    W, H = c.w, c.h
    ceil = fbm(rng, W, 3, 6)
    floor = fbm(rng, W, 3, 5)
    wobble = fbm(rng, H * 4, 2, 8)
    pillars = [(rng.randrange(W), rng.randint(9, 16)) for _ in range(3)]

    def c_top(x):
        return 18 + ceil(x) * 46

    def c_bot(x):
        return H - 16 - floor(x) * 40

    crystals = []
    for _ in range(5):
        x = rng.randrange(W)
        crystals.append((x, int(c_bot(x)) + 1, rng.randint(28, 44)))
    for y in range(H):
        for x in range(W):
            v = 0.15 + 0.55 * (1 - abs(y - H * 0.55) / (H * 0.6))
            v = max(0.0, min(1.0, v))
            glow_v = 0.0
            for cx, cy, r in crystals:
                d = math.hypot(wrap_dist(x, cx, W), (y - cy) * 1.4)
                if d < r:
                    glow_v += (1 - d / r) ** 2
            col = sky[dither(x, y, v, len(sky))]
            if glow_v > 0:
                gi = dither(x, y, min(1.0, glow_v * 0.8), len(glow) + 1)
                if gi > 0:
                    col = glow[gi - 1]
            in_pillar = False
            for k, (px, pw) in enumerate(pillars):
                dx = wrap_dist(x, px, W)
                t = abs(y - H * 0.5) / (H * 0.5)
                waist = pw * (0.3 + 0.7 * t**1.6) + (wobble(y * 4 + k * 97) - 0.5) * 5
                if dx < waist:
                    in_pillar = True
            top, bot = c_top(x), c_bot(x)
            if y < top or y > bot or in_pillar:
                if y < top:
                    depth = min(1.0, (top - y) / 30)
                elif y > bot:
                    depth = min(1.0, (y - bot) / 30)
                else:
                    depth = 0.5
                col = rock[dither(x, y, 1 - depth * 0.8, len(rock))]
            c.px[y][x] = col
    for cx, cy, _ in crystals:
        for k in range(-3, 4):
            h = 7 - abs(k) * 2
            for j in range(max(0, h)):
                c.px[max(0, min(H - 1, cy - j))][(cx + k) % W] = glow[-1] if j == h - 1 else glow[-2]


def _stalactite_profile(rng, W, count, max_len, min_w, max_w):
    spikes = []
    for _ in range(count):
        spikes.append((rng.randrange(W), rng.randint(min_w, max_w), rng.randint(max_len // 3, max_len)))
    return spikes


def gen_cave_mid(c, palette, params):
    """Transparent mid layer: ceiling with stalactites, floor mounds with moss, glow mushrooms."""
    rng = random.Random(int(params.get("seed", 2)))
    rock = ramp(palette, params, "rock")
    moss = ramp(palette, params, "moss")
    glow = ramp(palette, params, "glow")
    W, H = c.w, c.h
    ceil = fbm(rng, W, 4, 4)
    floor = fbm(rng, W, 4, 3)
    spikes = _stalactite_profile(rng, W, 14, 70, 4, 12)
    mites = _stalactite_profile(rng, W, 9, 50, 5, 14)
    top = [0] * W
    bot = [0] * W
    for x in range(W):
        t = 10 + ceil(x) * 30
        for sx, sw, sl in spikes:
            dx = wrap_dist(x, sx, W)
            if dx < sw:
                t = max(t, 10 + sl * (1 - dx / sw) ** 1.6)
        b = H - 14 - floor(x) * 34
        for sx, sw, sl in mites:
            dx = wrap_dist(x, sx, W)
            if dx < sw:
                b = min(b, H - 14 - sl * (1 - dx / sw) ** 1.4)
        top[x], bot[x] = int(t), int(b)
    for x in range(W):
        for y in range(H):
            if y < top[x]:
                edge = top[x] - y
                v = 0.75 if edge <= 1 else max(0.0, 0.5 - edge / 60)
                # Light falls from below: the undersides of the rock catch it.
                c.px[y][x] = rock[dither(x, y, v, len(rock))]
            elif y > bot[x]:
                edge = y - bot[x]
                if edge <= 2:
                    c.px[y][x] = moss[dither(x, y, 0.9 - edge * 0.3, len(moss))]
                else:
                    c.px[y][x] = rock[dither(x, y, max(0.0, 0.55 - edge / 50), len(rock))]
    for _ in range(10):
        x = rng.randrange(W)
        y = top[x]
        length = rng.randint(6, 26)
        for k in range(length):
            xx = (x + (1 if k % 7 > 4 else 0)) % W
            if y + k < H:
                c.px[y + k][xx] = moss[1 if k < length - 2 else 2]
    for _ in range(7):
        x = rng.randrange(W)
        y = bot[x]
        h = rng.randint(3, 6)
        for k in range(h):
            c.px[y - k][x] = moss[0]
        for dx in (-2, -1, 0, 1, 2):
            c.px[y - h][(x + dx) % W] = glow[-2] if abs(dx) == 2 else glow[-1]
        c.px[y - h - 1][(x - 1) % W] = glow[-2]
        c.px[y - h - 1][x % W] = glow[-1]
        c.px[y - h - 1][(x + 1) % W] = glow[-2]


def gen_darkness(c, palette, params):
    """Near-black field with a few faint, soft glows and motes of light."""
    rng = random.Random(int(params.get("seed", 3)))
    dark = ramp(palette, params, "dark")
    mote = palette[params["mote"]]
    W, H = c.w, c.h
    glows = [(rng.randrange(W), rng.randint(H // 4, 3 * H // 4), rng.randint(40, 90)) for _ in range(4)]
    for y in range(H):
        for x in range(W):
            v = 0.0
            for gx, gy, r in glows:
                d = math.hypot(wrap_dist(x, gx, W), (y - gy) * 1.2)
                if d < r:
                    v += (1 - d / r) ** 2.2 * 0.55
            c.px[y][x] = dark[dither(x, y, min(1.0, v), len(dark))]
    for _ in range(40):
        x, y = rng.randrange(W), rng.randrange(H)
        c.px[y][x] = mote



def gen_stones(c, palette, params):
    """Seamless cobbled rock: wrapped cells shaded as stones lit from the upper left.

    The same seed gives the same stones, so edge tiles painted on it join the fill."""
    rng = random.Random(int(params.get("seed", 5)))
    shades = ramp(palette, params, "ramp")
    seam = palette[params["seam"]]
    W, H = c.w, c.h
    count = int(params.get("count", 5))
    pts = [(rng.uniform(0, W), rng.uniform(0, H)) for _ in range(count)]

    def near(x, y):
        ds = []
        for k, (px, py) in enumerate(pts):
            dx = (x - px + W / 2) % W - W / 2
            dy = (y - py + H / 2) % H - H / 2
            ds.append((dx * dx + dy * dy, dx, dy, k))
        ds.sort()
        return ds

    for y in range(H):
        for x in range(W):
            ds = near(x + 0.5, y + 0.5)
            d1, dx, dy, _ = ds[0]
            d2 = ds[1][0]
            gap = math.sqrt(d2) - math.sqrt(d1)
            if gap < 0.9:
                c.px[y][x] = seam
                continue
            r = max(1.0, math.sqrt(d1) + gap / 2)
            light = 0.5 - 0.3 * (dx + dy) / (r * 1.4)
            if gap < 1.8 and dx + dy > 0:
                light -= 0.3
            c.px[y][x] = shades[dither(x, y, max(0.0, min(1.0, light)), len(shades))]


def gen_night_sky(c, palette, params):
    """Opaque backmost layer outdoors: a night sky brightening towards the horizon, stars that
    thin out lower down, and a moon. Tiles horizontally."""
    rng = random.Random(int(params.get("seed", 11)))
    sky = ramp(palette, params, "sky")
    star = ramp(palette, params, "star")
    moon = ramp(palette, params, "moon")
    W, H = c.w, c.h
    for y in range(H):
        v = (y / (H - 1)) ** 1.6
        for x in range(W):
            c.px[y][x] = sky[dither(x, y, v, len(sky))]
    for _ in range(int(params.get("stars", 90))):
        x, y = rng.randrange(W), int(rng.random() ** 1.8 * H * 0.8)
        c.px[y][x] = star[rng.randrange(len(star))]
    mx, my, r = int(params.get("moonx", W * 3 // 4)), int(params.get("moony", H // 5)), 9
    for y in range(my - r - 4, my + r + 5):
        for x in range(mx - r - 4, mx + r + 5):
            d = math.hypot(x - mx, y - my)
            if 0 <= y < H and d < r:
                shade = 1.0 - 0.5 * max(0.0, (x - mx + 3) / (2 * r))
                c.px[y][x % W] = moon[dither(x, y, shade, len(moon))]


def gen_hills(c, palette, params):
    """Rolling hill silhouettes in two ranges, transparent above: the middle parallax layer
    outdoors. The far range is lighter (mist), the near one darker. Tiles horizontally."""
    rng = random.Random(int(params.get("seed", 13)))
    far = palette[params["far"]]
    near = palette[params["near"]]
    top = palette[params["rim"]]
    W, H = c.w, c.h
    ridge_far = fbm(rng, W, 3, 3)
    ridge_near = fbm(rng, W, 3, 4)
    trees = [rng.randrange(W) for _ in range(int(params.get("trees", 7)))]
    for x in range(W):
        f = int(H * 0.42 + ridge_far(x) * H * 0.25)
        n = int(H * 0.62 + ridge_near(x) * H * 0.22)
        for t in trees:
            dx = wrap_dist(x, t, W)
            if dx < 6:
                n = min(n, n - 22 + dx * 3)
        for y in range(max(0, f), H):
            c.px[y][x] = far
        for y in range(max(0, n), H):
            c.px[y][x] = near
        if 0 <= n < H:
            c.px[n][x] = top

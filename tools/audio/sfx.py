#!/usr/bin/env python3
"""Synthesises the game's sound effects into Assets/Audio/sfx/*.wav.

22050 Hz, mono, 16 bit. Each effect has its own fixed seed, so a run always
writes the same files. Usage: python3 tools/audio/sfx.py [--out DIR]
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import (  # noqa: E402
    RATE,
    add,
    biquad,
    echo,
    effects_main,
    envelope,
    exp_decay,
    fade_out,
    highpass,
    lowpass,
    mix_into,
    mul,
    noise,
    normalise,
    note_freq,
    reverb,
    scale,
    silence,
    sine,
    soft_clip,
    sweep,
    trim_silence,
)


def bell(freq, seconds, index=2.0, ratio=3.5, tau=0.4):
    """FM bell: bright at the strike, mellowing as the modulation dies away."""
    n = int(seconds * RATE)
    out = [0.0] * n
    k = 1.0 / (tau * RATE)
    for i in range(n):
        t = i / RATE
        env = math.exp(-i * k)
        mod = index * env * math.sin(2 * math.pi * freq * ratio * t)
        out[i] = math.sin(2 * math.pi * freq * t + mod) * env * min(1.0, i / 40)
    return out


def drip(freq, seconds=0.12):
    """A water drop: a sine that jumps upward in pitch as it decays."""
    n = int(seconds * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / n
        f = freq * (1 + 1.6 * t**0.6)
        ph += 2 * math.pi * f / RATE
        out[i] = math.sin(ph) * math.exp(-t * 6) * min(1.0, i / 30)
    return out


def footstep(seed):
    rng = random.Random(seed)
    thump = mul(lowpass(noise(rng, 0.09), 420 + rng.uniform(-60, 60)), exp_decay(int(0.09 * RATE), 0.022))
    body = mul(sweep(150 + rng.uniform(-15, 15), 70, 0.08), exp_decay(int(0.08 * RATE), 0.025))
    splish = mul(biquad(noise(rng, 0.07), "bp", 2600 + rng.uniform(-500, 500), 1.2), exp_decay(int(0.07 * RATE), 0.018))
    wet = drip(900 + rng.uniform(-120, 160), 0.06)
    sig = add(scale(thump, 2.4), scale(body, 0.5), scale([0.0] * int(0.012 * RATE) + splish, 0.6), scale(wet, 0.08))
    return normalise(sig, -6)


def jump(seed):
    rng = random.Random(seed)
    n = int(0.26 * RATE)
    cut = [400 + 2600 * (i / n) for i in range(n)]
    whoosh = mul(lowpass(noise(rng, 0.26), cut), envelope(n, 0.05, 0.08, 0.4, 0.12))
    f0 = 320 + rng.uniform(-30, 30)
    bloop = mul(sweep(f0, f0 * 2.3, 0.16, curve=0.6), exp_decay(int(0.16 * RATE), 0.06))
    return normalise(add(scale(whoosh, 0.35), scale(bloop, 0.6)), -4)


def land():
    rng = random.Random(30)
    thump = mul(lowpass(noise(rng, 0.2), 300), exp_decay(int(0.2 * RATE), 0.05))
    body = mul(sweep(180, 50, 0.18), exp_decay(int(0.18 * RATE), 0.06))
    splat = mul(biquad(noise(rng, 0.15), "bp", 1800, 0.9), exp_decay(int(0.15 * RATE), 0.035))
    sig = add(scale(thump, 2.0), scale(body, 0.8), scale(splat, 0.5))
    return normalise(sig, -3)


def hall(sig):
    """The same sound in a stone hall: long, dark reverb and an early echo."""
    wet = reverb(echo(sig, 0.09, 0.25, 0.25, tail=0.3), room=0.9, damp=0.45, wet=0.9, tail=1.8)
    return normalise(fade_out(trim_silence(wet, 2e-4), 0.25), -3)


def click():
    rng = random.Random(40)
    tick = mul(highpass(noise(rng, 0.006), 2000), exp_decay(int(0.006 * RATE), 0.0015))
    tone = mul(sine(1800, 0.03), exp_decay(int(0.03 * RATE), 0.008))
    return normalise(add(scale(tick, 0.7), scale(tone, 0.5)), -6)


def type_blip():
    tone = add(sine(1320, 0.028), scale(sine(2640, 0.028), 0.25))
    return normalise(mul(tone, exp_decay(int(0.028 * RATE), 0.008, attack=0.001)), -12)


def hiss():
    rng = random.Random(50)
    n = int(0.6 * RATE)
    raw = add(biquad(noise(rng, 0.6), "bp", 4200, 1.5), scale(biquad(noise(rng, 0.6), "bp", 7000, 2.0), 0.6))
    trem = [0.75 + 0.25 * math.sin(2 * math.pi * 23 * i / RATE) for i in range(n)]
    env = envelope(n, 0.04, 0.1, 0.7, 0.25)
    return normalise(mul(mul(raw, trem), env), -4)


def web_tear():
    rng = random.Random(60)
    n = int(0.55 * RATE)
    sig = [0.0] * n
    pos = 0
    while pos < n - 400:
        length = rng.randint(60, 500)
        amp = rng.uniform(0.3, 1.0) * (1 - pos / n) ** 0.5
        for i in range(length):
            if pos + i < n:
                sig[pos + i] += rng.uniform(-1, 1) * amp * math.exp(-i / (length * 0.35))
        pos += length + rng.randint(0, 300)
    cut = [5000 - 3500 * (i / n) for i in range(n)]
    body = lowpass(highpass(sig, 700), cut)
    snap = mul(sweep(900, 300, 0.08), exp_decay(int(0.08 * RATE), 0.02))
    return normalise(add(body, scale(snap, 0.3)), -3)


def rumble():
    rng = random.Random(70)
    n = int(2.0 * RATE)
    low = lowpass(lowpass(noise(rng, 2.0), 110), 140)
    wobble = [0.6 + 0.4 * math.sin(2 * math.pi * 3.1 * i / RATE) * math.sin(2 * math.pi * 0.7 * i / RATE) for i in range(n)]
    sig = mul(mul(low, wobble), envelope(n, 0.25, 0.3, 0.8, 0.9))
    for _ in range(9):
        at = rng.randint(int(0.2 * RATE), int(1.6 * RATE))
        ln = int(0.05 * RATE)
        clack = mul(biquad(noise(rng, 0.05), "bp", rng.uniform(500, 1400), 3.0), exp_decay(ln, 0.012))
        for i, v in enumerate(clack):
            sig[at + i] += v * 0.08 * rng.uniform(0.5, 1.0)
    return normalise(sig, -2)


def lever():
    rng = random.Random(80)
    parts = silence(0.45)
    for at, f, g in ((0.0, 320, 1.0), (0.17, 260, 0.8)):
        knock = mul(biquad(noise(rng, 0.12), "bp", f, 6.0), exp_decay(int(0.12 * RATE), 0.03))
        knock2 = mul(biquad(noise(rng, 0.05), "bp", f * 3.1, 5.0), exp_decay(int(0.05 * RATE), 0.01))
        tick = mul(highpass(noise(rng, 0.01), 2500), exp_decay(int(0.01 * RATE), 0.002))
        start = int(at * RATE)
        for sig, gg in ((knock, 6.0), (knock2, 2.5), (tick, 0.4)):
            for i, v in enumerate(sig):
                if start + i < len(parts):
                    parts[start + i] += v * g * gg
    return normalise(parts, -3)


def waterwheel():
    """Loop: water pouring on the paddles, a slow wooden creak each turn. The noise wraps
    round so the loop has no seam."""
    rng = random.Random(90)
    secs = 4.0
    n = int(secs * RATE)
    water = biquad(noise(rng, secs), "bp", 900, 0.6)
    slosh = [0.7 + 0.3 * math.sin(2 * math.pi * 0.5 * i / RATE) for i in range(n)]
    sig = scale(mul(water, slosh), 0.5)
    for at in (0.3, 2.3):
        ln = int(0.5 * RATE)
        creak = mul(sweep(140, 110, 0.5, shape="tri"), envelope(ln, 0.08, 0.1, 0.6, 0.25))
        creak = biquad(creak, "bp", 600, 2.0)
        mix_into(sig, int(at * RATE), creak, 0.6, wrap=True)
    for _ in range(12):
        at = rng.randint(0, n - 1)
        mix_into(sig, at, drip(rng.uniform(500, 900)), 0.25, wrap=True)
    return normalise(reverb(sig, room=0.6, wet=0.2, circular=True), -4)


def fountain():
    """The jet shooting up: a rush of water rising in pitch, then its spray."""
    rng = random.Random(100)
    n = int(0.9 * RATE)
    rush = biquad(noise(rng, 0.9), "bp", 700, 0.8)
    rise = [0.3 + 0.7 * min(1.0, i / (0.15 * RATE)) for i in range(n)]
    spray = highpass(noise(rng, 0.9), 3000)
    sig = add(mul(rush, rise), scale(spray, 0.25))
    return normalise(mul(sig, envelope(n, 0.03, 0.2, 0.6, 0.5)), -4)


def door():
    """A heavy wooden door: a creak, then its thud."""
    rng = random.Random(110)
    ln = int(0.45 * RATE)
    creak = biquad(mul(sweep(180, 230, 0.45, shape="tri"), envelope(ln, 0.05, 0.1, 0.7, 0.2)),
                   "bp", 800, 3.0)
    thud = mul(lowpass(noise(rng, 0.3), 180), exp_decay(int(0.3 * RATE), 0.06))
    knock = mul(sine(70, 0.3), exp_decay(int(0.3 * RATE), 0.08))
    sig = silence(0.8)
    mix_into(sig, 0, creak, 0.5)
    mix_into(sig, int(0.42 * RATE), add(thud, knock), 1.0)
    return normalise(reverb(sig, room=0.7, wet=0.25), -3)


def platform_hum():
    """Loop: the low hum and chain rattle of a running lift."""
    rng = random.Random(120)
    secs = 2.0
    n = int(secs * RATE)
    hum = add(sine(55, secs), scale(sine(110, secs), 0.4), scale(sine(165, secs), 0.15))
    sig = scale(hum, 0.5)
    for k in range(16):
        at = int(k * n / 16)
        tick = mul(biquad(noise(rng, 0.03), "bp", 1800, 4.0), exp_decay(int(0.03 * RATE), 0.006))
        mix_into(sig, at, tick, 0.15, wrap=True)
    return normalise(sig, -10)


def chime(notes, spacing, tail, tau, gain=1.0, index=1.6, ratio=3.5):
    sig = silence(spacing * len(notes) + tail)
    for k, name in enumerate(notes):
        b = bell(note_freq(name), tail, index=index, ratio=ratio, tau=tau)
        start = int(k * spacing * RATE)
        for i, v in enumerate(b):
            if start + i < len(sig):
                sig[start + i] += v * gain
    return sig


def collect():
    sig = chime(["E6", "B6"], 0.07, 0.5, 0.16)
    sig = add(sig, scale(drip(1200, 0.1), 0.3))
    return normalise(reverb(sig, room=0.75, wet=0.35, tail=0.4), -3)


def fragment():
    sig = chime(["C6", "E6", "G6", "C7", "E7"], 0.09, 1.3, 0.45, index=1.2)
    rng = random.Random(90)
    n = len(sig)
    shimmer = mul(biquad(noise(rng, n / RATE), "bp", 7000, 4.0), envelope(n, 0.3, 0.4, 0.3, 0.6))
    sig = add(sig, scale(shimmer, 0.5))
    return normalise(fade_out(trim_silence(reverb(sig, room=0.86, wet=0.4, tail=1.2)), 0.3), -3)


def checkpoint():
    n = int(1.6 * RATE)
    pad = [0.0] * n
    for name in ("F4", "A4", "C5", "E5"):
        f = note_freq(name)
        tone = add(sine(f, 1.6), scale(sine(f * 2.003, 1.6), 0.3))
        pad = add(pad, tone)
    pad = mul(pad, envelope(n, 0.35, 0.3, 0.7, 0.8))
    sig = add(scale(pad, 0.22), chime(["C6", "F6", "A6"], 0.12, 1.1, 0.35, gain=0.5))
    return normalise(fade_out(trim_silence(reverb(sig, room=0.85, wet=0.45, tail=1.0)), 0.3), -3)


def injury():
    rng = random.Random(100)
    n = int(0.35 * RATE)
    squeak = mul(sweep(880, 300, 0.3, curve=0.7, shape="tri"), envelope(int(0.3 * RATE), 0.005, 0.05, 0.6, 0.15))
    squeak = soft_clip(scale(lowpass(squeak, 2500), 1.5), 1.5)
    thump = mul(lowpass(noise(rng, 0.15), 260), exp_decay(int(0.15 * RATE), 0.04))
    sig = add(scale(squeak, 0.6), scale(thump, 1.6), [0.0] * n)
    return normalise(sig, -3)


def death():
    sig = chime(["A5", "E5", "C5", "A4"], 0.22, 1.4, 0.5, gain=0.8, index=0.9, ratio=2.0)
    rng = random.Random(110)
    n = len(sig)
    fizz = mul(lowpass(highpass(noise(rng, n / RATE), 1500), 5000), envelope(n, 0.6, 0.3, 0.5, 1.0))
    drips = silence(n / RATE)
    for k in range(5):
        d = drip(700 - k * 90, 0.12)
        start = int((0.9 + k * 0.18) * RATE)
        for i, v in enumerate(d):
            if start + i < n:
                drips[start + i] += v * 0.35
    sig = add(sig, scale(fizz, 0.08), drips)
    return normalise(fade_out(trim_silence(reverb(sig, room=0.85, wet=0.4, tail=1.0)), 0.4), -3)


def all_effects():
    effects = {
        "footstep1": footstep(1),
        "footstep2": footstep(2),
        "footstep3": footstep(3),
        "jump1": jump(11),
        "jump2": jump(12),
        "land": land(),
        "click": click(),
        "type": type_blip(),
        "hiss": hiss(),
        "web_tear": web_tear(),
        "rumble": rumble(),
        "lever": lever(),
        "waterwheel": waterwheel(),
        "fountain": fountain(),
        "door": door(),
        "platform_hum": platform_hum(),
        "collect": collect(),
        "fragment": fragment(),
        "checkpoint": checkpoint(),
        "injury": injury(),
        "death": death(),
    }
    for k in (1, 2, 3):
        effects[f"footstep_hall{k}"] = hall(effects[f"footstep{k}"])
    for k in (1, 2):
        effects[f"jump_hall{k}"] = hall(effects[f"jump{k}"])
    effects["land_hall"] = hall(effects["land"])
    return effects


if __name__ == "__main__":
    sys.exit(effects_main(sys.argv[1:], __doc__.split("\n")[0], all_effects))

#!/usr/bin/env python3
"""Synthesises the sounds of the fight into Assets/Audio/sfx/*.wav: the three spider hisses,
the boss's hiss, hurt and fall, the rock's impact, the swing of Yuri's attack and its catch
on a web.

22050 Hz, mono, 16 bit, fixed seeds (see sfx.py). Usage: python3 tools/audio/combat.py [--out DIR]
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
    effects_main,
    envelope,
    exp_decay,
    highpass,
    lowpass,
    mul,
    noise,
    normalise,
    reverb,
    scale,
    silence,
    soft_clip,
    sweep,
    trim_silence,
)


def spider_hiss(seed, centre, seconds):
    """A small spider's hiss: bright filtered noise with a quick flutter."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    raw = add(biquad(noise(rng, seconds), "bp", centre, 1.8),
              scale(biquad(noise(rng, seconds), "bp", centre * 1.7, 2.5), 0.5))
    rate = rng.uniform(18, 30)
    trem = [0.7 + 0.3 * math.sin(2 * math.pi * rate * i / RATE) for i in range(n)]
    return normalise(mul(mul(raw, trem), envelope(n, 0.02, 0.08, 0.6, seconds * 0.4)), -5)


def boss_hiss():
    """The boss: a deep, rasping hiss with a growl under it."""
    rng = random.Random(210)
    seconds = 1.0
    n = int(seconds * RATE)
    air = biquad(noise(rng, seconds), "bp", 2400, 1.2)
    growl = soft_clip(scale(mul(sweep(95, 70, seconds, shape="saw"), envelope(n, 0.05, 0.2, 0.8, 0.4)), 2.0), 2.0)
    rasp = [0.6 + 0.4 * math.sin(2 * math.pi * 37 * i / RATE) for i in range(n)]
    sig = add(mul(air, rasp), scale(lowpass(growl, 600), 0.5))
    return normalise(mul(sig, envelope(n, 0.08, 0.2, 0.8, 0.35)), -3)


def boss_hurt():
    """A sharp shriek falling in pitch, with a wet thump."""
    rng = random.Random(220)
    seconds = 0.5
    n = int(seconds * RATE)
    shriek = mul(sweep(1400, 420, seconds, curve=0.6, shape="saw"), envelope(n, 0.005, 0.08, 0.5, 0.3))
    shriek = lowpass(biquad(shriek, "bp", 1500, 0.9), 4000)
    thump = mul(lowpass(noise(rng, 0.2), 200), exp_decay(int(0.2 * RATE), 0.05))
    return normalise(add(scale(shriek, 0.8), scale(thump, 1.4), [0.0] * n), -2)


def boss_fall():
    """The boss's last cry sinking away, then its heavy landing."""
    rng = random.Random(230)
    seconds = 2.2
    n = int(seconds * RATE)
    cry_len = 1.2
    cry = mul(sweep(900, 120, cry_len, curve=1.4, shape="saw"), envelope(int(cry_len * RATE), 0.02, 0.2, 0.7, 0.6))
    cry = lowpass(cry, 2200)
    sig = silence(seconds)
    for i, v in enumerate(cry):
        sig[i] += v * 0.7
    land_at = int(1.25 * RATE)
    boom = mul(lowpass(noise(rng, 0.8), 120), exp_decay(int(0.8 * RATE), 0.22))
    crack = mul(biquad(noise(rng, 0.1), "bp", 700, 2.0), exp_decay(int(0.1 * RATE), 0.02))
    for i, v in enumerate(boom):
        if land_at + i < n:
            sig[land_at + i] += v * 2.2
    for i, v in enumerate(crack):
        if land_at + i < n:
            sig[land_at + i] += v * 0.8
    return normalise(trim_silence(reverb(sig, room=0.8, wet=0.25, tail=0.8)), -2)


def rock_impact():
    """A rock hitting the floor: a low thud, a crack and a scatter of grit."""
    rng = random.Random(240)
    seconds = 0.9
    n = int(seconds * RATE)
    thud = mul(lowpass(noise(rng, 0.4), 150), exp_decay(int(0.4 * RATE), 0.09))
    crack = mul(biquad(noise(rng, 0.06), "bp", 1100, 2.5), exp_decay(int(0.06 * RATE), 0.012))
    sig = silence(seconds)
    for i, v in enumerate(thud):
        sig[i] += v * 2.0
    for i, v in enumerate(crack):
        sig[i] += v
    for _ in range(14):
        at = rng.randint(int(0.05 * RATE), int(0.6 * RATE))
        ln = int(0.02 * RATE)
        grit = mul(highpass(noise(rng, 0.02), 2000), exp_decay(ln, 0.004))
        for i, v in enumerate(grit):
            if at + i < n:
                sig[at + i] += v * 0.15 * rng.uniform(0.3, 1.0)
    return normalise(sig, -2)


def swing():
    """The swing of the attack: a quick breathy whoosh that rises and a glassy glint of dew."""
    rng = random.Random(250)
    seconds = 0.32
    n = int(seconds * RATE)
    centre = [600 + 2600 * math.sin(math.pi * i / n) for i in range(n)]
    whoosh = lowpass(highpass(noise(rng, seconds), 400), centre)
    glint = mul(sweep(2600, 3400, 0.15), exp_decay(int(0.15 * RATE), 0.04))
    sig = add(mul(whoosh, envelope(n, 0.06, 0.1, 0.7, 0.15)), scale(glint, 0.12), [0.0] * n)
    return normalise(sig, -4)


def web_pluck():
    """The attack catching a web: a low plucked thread and a dry rustle."""
    rng = random.Random(260)
    seconds = 0.4
    n = int(seconds * RATE)
    pluck = [0.0] * n
    for k, (f, g) in enumerate(((196, 1.0), (392, 0.4), (588, 0.2))):
        for i in range(n):
            t = i / RATE
            pluck[i] += g * math.sin(2 * math.pi * f * t + k) * math.exp(-t / (0.12 / (k + 1)))
    rustle = mul(biquad(noise(rng, seconds), "bp", 3000, 1.0), exp_decay(n, 0.06))
    return normalise(add(pluck, scale(rustle, 0.25)), -5)


def all_effects():
    effects = {
        "hiss1": spider_hiss(201, 4200, 0.45),
        "hiss2": spider_hiss(202, 5200, 0.35),
        "hiss3": spider_hiss(203, 3400, 0.55),
        "boss_hiss": boss_hiss(),
        "boss_hurt": boss_hurt(),
        "boss_fall": boss_fall(),
        "rock_impact": rock_impact(),
        "swing": swing(),
        "web_pluck": web_pluck(),
    }
    return effects


if __name__ == "__main__":
    sys.exit(effects_main(sys.argv[1:], __doc__.split("\n")[0], all_effects))

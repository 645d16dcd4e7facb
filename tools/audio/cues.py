#!/usr/bin/env python3
"""Synthesises the cues of passing from place to place into Assets/Audio/sfx/*.wav.

Into a pipe (shrink), out of it (grow) and the level end's little fanfare, which plays on
into the next level. 22050 Hz, mono, 16 bit, fixed seeds.
Usage: python3 tools/audio/cues.py [--out DIR]
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sfx import chime, drip  # noqa: E402
from synth import (  # noqa: E402
    RATE,
    add,
    biquad,
    effects_main,
    envelope,
    exp_decay,
    fade_out,
    mul,
    noise,
    normalise,
    reverb,
    scale,
    sweep,
    trim_silence,
)


def squeeze(f0, f1, seed):
    """A rubbery glide with a fast wobble, as if squeezed through glass, and a wet fizz."""
    rng = random.Random(seed)
    seconds = 0.38
    n = int(seconds * RATE)
    glide = sweep(f0, f1, seconds, curve=0.8, shape="tri")
    wobble = [0.7 + 0.3 * math.sin(2 * math.pi * 28 * i / RATE) for i in range(n)]
    body = mul(mul(biquad(glide, "lp", 2400, 0.9), wobble), envelope(n, 0.01, 0.08, 0.7, 0.18))
    fizz = mul(biquad(noise(rng, seconds), "bp", 3200, 2.0), envelope(n, 0.02, 0.1, 0.3, 0.2))
    return add(scale(body, 0.8), scale(fizz, 0.25))


def shrink():
    sig = squeeze(880, 300, 120)
    return normalise(reverb(sig, room=0.6, wet=0.2, tail=0.3), -5)


def grow():
    sig = squeeze(300, 880, 121)
    pop = [0.0] * int(0.3 * RATE) + mul(sweep(500, 1400, 0.06), exp_decay(int(0.06 * RATE), 0.015))
    return normalise(reverb(add(sig, scale(pop, 0.6)), room=0.6, wet=0.2, tail=0.3), -5)


def level_end():
    """Rising bells and a drop's splash: the way on is open."""
    sig = chime(["G5", "C6", "E6", "G6", "C7"], 0.085, 1.2, 0.4, gain=0.8, index=1.4)
    sig = add(sig, scale([0.0] * int(0.4 * RATE) + drip(1000, 0.14), 0.4))
    return normalise(fade_out(trim_silence(reverb(sig, room=0.85, wet=0.4, tail=1.0)), 0.3), -4)


def all_effects():
    return {"shrink": shrink(), "grow": grow(), "level_end": level_end()}


if __name__ == "__main__":
    sys.exit(effects_main(sys.argv[1:], __doc__.split("\n")[0], all_effects))

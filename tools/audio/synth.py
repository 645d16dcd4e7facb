"""Small synthesis kit shared by sfx.py and music.py.

Signals are lists of floats at RATE samples per second, nominally in [-1, 1].
Everything random takes a random.Random the caller seeded, so each sound is
the same on every run.
"""

import argparse
import math
import os
import struct
import wave

RATE = 22050
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def note_freq(name):
    """'A4' -> 440.0; sharps as '#', flats as 'b' (e.g. 'F#3', 'Bb2')."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)


def mix_into(buf, start, sig, gain=1.0, wrap=False):
    """Add sig into buf at sample index start; with wrap, past the end continues at 0."""
    n = len(buf)
    if wrap:
        for i, v in enumerate(sig):
            buf[(start + i) % n] += v * gain
    else:
        end = min(n, start + len(sig))
        for i in range(max(0, start), end):
            buf[i] += sig[i - start] * gain


def envelope(n, attack, decay, sustain, release, hold=None):
    """ADSR over n samples; times in seconds. hold = seconds before release (default fills n)."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    h = n - r if hold is None else int(hold * RATE)
    out = [0.0] * n
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1 - (1 - sustain) * (i - a) / d
        else:
            v = sustain
        if i >= h:
            v *= max(0.0, 1 - (i - h) / r)
        out[i] = v
    return out


def exp_decay(n, tau, attack=0.002):
    a = max(1, int(attack * RATE))
    k = 1.0 / (tau * RATE)
    return [min(1.0, i / a) * math.exp(-i * k) for i in range(n)]


def sine(freq, seconds, phase=0.0, vibrato=0.0, vib_rate=5.0, vib_delay=0.0):
    n = int(seconds * RATE)
    out = [0.0] * n
    ph = phase
    for i in range(n):
        t = i / RATE
        f = freq
        if vibrato and t > vib_delay:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * (t - vib_delay)) * min(1.0, (t - vib_delay) * 3)
        ph += TAU * f / RATE
        out[i] = math.sin(ph)
    return out


def sweep(f0, f1, seconds, curve=1.0, shape="sine"):
    """A tone gliding from f0 to f1 (curve > 1 glides late, < 1 early)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = (i / n) ** curve
        ph += TAU * (f0 + (f1 - f0) * t) / RATE
        if shape == "tri":
            x = (ph / TAU) % 1.0
            out[i] = 4 * abs(x - 0.5) - 1
        else:
            out[i] = math.sin(ph)
    return out


def noise(rng, seconds):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(a, g):
    return [x * g for x in a]


def add(*sigs):
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        for i, v in enumerate(s):
            out[i] += v
    return out


def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff in Hz, or a list of Hz per sample for sweeps."""
    out = [0.0] * len(sig)
    y = 0.0
    if isinstance(cutoff, (int, float)):
        a = 1 - math.exp(-TAU * cutoff / RATE)
        for i, x in enumerate(sig):
            y += a * (x - y)
            out[i] = y
    else:
        for i, x in enumerate(sig):
            a = 1 - math.exp(-TAU * cutoff[i] / RATE)
            y += a * (x - y)
            out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def biquad(sig, kind, freq, q=0.707):
    """RBJ biquad: kind is 'lp', 'hp' or 'bp' (constant peak gain)."""
    w = TAU * freq / RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    elif kind == "bp":
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(f"biquad kind '{kind}' is not lp, hp or bp")
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    out = [0.0] * len(sig)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(sig):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def reverb(sig, room=0.82, damp=0.35, wet=0.3, tail=1.5, circular=False):
    """Freeverb-style reverb: parallel damped combs into series all-passes.

    With circular the signal is treated as a loop: it runs through twice and the
    second pass is kept, so the tail that rings past the end sounds at the start."""
    combs = [1116, 1188, 1277, 1356, 1422, 1491]
    combs = [int(c * RATE / 44100) for c in combs]
    allps = [int(c * RATE / 44100) for c in (556, 441, 341)]
    n = len(sig)
    src = sig + sig if circular else sig + [0.0] * int(tail * RATE)
    total = len(src)
    acc = [0.0] * total
    for d in combs:
        line = [0.0] * d
        idx = 0
        store = 0.0
        for i in range(total):
            out = line[idx]
            store = out * (1 - damp) + store * damp
            line[idx] = src[i] * 0.015 + store * room
            idx += 1
            if idx == d:
                idx = 0
            acc[i] += out
    for d in allps:
        line = [0.0] * d
        idx = 0
        for i in range(total):
            b = line[idx]
            x = acc[i]
            line[idx] = x + b * 0.5
            acc[i] = b - x
            idx += 1
            if idx == d:
                idx = 0
    if circular:
        return [sig[i] * (1 - wet * 0.5) + acc[n + i] * wet for i in range(n)]
    return [(src[i] if i < total else 0.0) * (1 - wet * 0.5) + acc[i] * wet for i in range(total)]


def echo(sig, delay, feedback, wet, circular=False, tail=1.0):
    """Feedback delay line, darkened a little on each repeat; delay in seconds."""
    d = int(delay * RATE)
    n = len(sig)
    src = sig + sig if circular else sig + [0.0] * int(tail * RATE)
    out = src[:]
    line = [0.0] * len(src)
    lp = 0.0
    for i in range(len(src)):
        fb = line[i - d] if i >= d else 0.0
        lp += 0.5 * (fb - lp)
        line[i] = src[i] + lp * feedback
        out[i] = src[i] + lp * wet
    return out[n:] if circular else out


def trim_silence(sig, threshold=1e-4):
    end = len(sig)
    while end > 1 and abs(sig[end - 1]) < threshold:
        end -= 1
    return sig[:end]


def fade_out(sig, seconds):
    n = min(len(sig), int(seconds * RATE))
    out = sig[:]
    for i in range(n):
        out[len(sig) - n + i] *= 1 - (i + 1) / n
    return out


def soft_clip(sig, drive=1.0):
    return [math.tanh(x * drive) / math.tanh(drive) for x in sig]


def normalise(sig, peak_db=-1.0):
    peak = max((abs(x) for x in sig), default=0.0)
    if peak == 0:
        return sig
    g = 10 ** (peak_db / 20) / peak
    return [x * g for x in sig]


def write_wav(path, sig):
    frames = bytearray()
    for x in sig:
        v = int(round(max(-1.0, min(1.0, x)) * 32767))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def write_effects(out_dir, effects):
    """Writes each signal of `effects` as <name>.wav in `out_dir` and prints its length."""
    os.makedirs(out_dir, exist_ok=True)
    for name, sig in effects.items():
        write_wav(os.path.join(out_dir, name + ".wav"), sig)
        print(f"{name}: {len(sig) / RATE:.2f} s")


ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def effects_main(argv, description, effects):
    """The command line of a sound effects script: writes `effects()` into --out."""
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--out", default=os.path.join(ROOT, "Assets", "Audio", "sfx"))
    args = ap.parse_args(argv)
    write_effects(args.out, effects())
    return 0

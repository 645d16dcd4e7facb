#!/usr/bin/env python3
"""Composes and renders the game's music into Assets/Audio/music/*.ogg.

Every piece but the jingle is a seamless loop: notes that ring past the end
wrap round to the start, and reverb and echo run over the loop twice so their
tails do too. Each piece is rendered to a 22050 Hz mono WAV and encoded with
'oggenc -q 0' (Debian package vorbis-tools).

Usage: python3 tools/audio/music.py [NAME ...] [--out DIR] [--wav-dir DIR]
"""

import argparse
import functools
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import (  # noqa: E402
    RATE,
    TAU,
    biquad,
    echo,
    fade_out,
    lowpass,
    mix_into,
    note_freq,
    reverb,
    trim_silence,
    write_wav,
)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


# Instruments. Each returns a tuple of samples; identical notes are rendered once.


@functools.lru_cache(maxsize=None)
def pluck(freq, seconds, bright=0.5):
    """Harp-like pluck: harmonics that die away faster the higher they are."""
    n = int(seconds * RATE)
    harmonics = [(k, bright ** (k - 1) / k**0.3, 2.5 + k * k * 0.9) for k in range(1, 7) if freq * k < RATE / 2.2]
    out = [0.0] * n
    w = TAU * freq / RATE
    for i in range(n):
        t = i / RATE
        v = 0.0
        for k, a, d in harmonics:
            v += a * math.sin(w * k * i) * math.exp(-t * d)
        out[i] = v * min(1.0, i / 25)
    rel = min(n, int(0.03 * RATE))
    for i in range(rel):
        out[n - rel + i] *= 1 - i / rel
    return tuple(out)


@functools.lru_cache(maxsize=None)
def bell(freq, seconds, index=1.5, ratio=3.5, tau=0.6):
    n = int(seconds * RATE)
    out = [0.0] * n
    k = 1.0 / (tau * RATE)
    w, wm = TAU * freq / RATE, TAU * freq * ratio / RATE
    for i in range(n):
        env = math.exp(-i * k)
        out[i] = math.sin(w * i + index * env * math.sin(wm * i)) * env * min(1.0, i / 30)
    return tuple(out)


@functools.lru_cache(maxsize=None)
def pad(freq, seconds, attack=0.8, release=1.2, cutoff=1400.0):
    """Soft pad: two detuned triangles through a low-pass, slow in and out."""
    n = int((seconds + release) * RATE)
    a = int(attack * RATE)
    hold = int(seconds * RATE)
    r = int(release * RATE)
    out = [0.0] * n
    p1 = p2 = 0.0
    f1, f2 = freq * 0.997 / RATE, freq * 1.004 / RATE
    for i in range(n):
        p1 = (p1 + f1) % 1.0
        p2 = (p2 + f2) % 1.0
        v = (4 * abs(p1 - 0.5) - 1) + (4 * abs(p2 - 0.5) - 1)
        env = min(1.0, i / a) if a else 1.0
        if i >= hold:
            env *= max(0.0, 1 - (i - hold) / r)
        out[i] = v * 0.5 * env
    return tuple(lowpass(out, cutoff))


@functools.lru_cache(maxsize=None)
def bass(freq, seconds, bite=0.3):
    n = int(seconds * RATE)
    out = [0.0] * n
    w = TAU * freq / RATE
    for i in range(n):
        t = i / RATE
        env = min(1.0, i / 60) * math.exp(-t * 2.2)
        rel = min(1.0, (n - i) / 300)
        out[i] = (math.sin(w * i) + bite * math.exp(-t * 8) * math.sin(2 * w * i)) * env * rel
    return tuple(out)


@functools.lru_cache(maxsize=None)
def flute(freq, seconds):
    """Breathy lead with a vibrato that comes in as the note is held."""
    n = int(seconds * RATE)
    rng = random.Random(int(freq * 100))
    breath = lowpass([rng.uniform(-1, 1) for _ in range(n)], 3000)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        vib = 1 + 0.006 * math.sin(TAU * 5.2 * t) * min(1.0, max(0.0, t - 0.2) * 3)
        ph += TAU * freq * vib / RATE
        env = min(1.0, t / 0.05) * min(1.0, (n - i) / (0.08 * RATE))
        out[i] = (math.sin(ph) + 0.18 * math.sin(2 * ph) + 0.05 * math.sin(3 * ph) + 0.08 * breath[i]) * env
    return tuple(out)


@functools.lru_cache(maxsize=None)
def kick():
    n = int(0.35 * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        ph += TAU * (45 + 90 * math.exp(-t * 30)) / RATE
        out[i] = math.sin(ph) * math.exp(-t * 9) * min(1.0, i / 10)
    return tuple(out)


@functools.lru_cache(maxsize=None)
def snare(seed=1, tone=190.0, decay=14.0):
    rng = random.Random(seed)
    n = int(0.22 * RATE)
    hiss = biquad([rng.uniform(-1, 1) for _ in range(n)], "bp", 3000, 0.8)
    return tuple(
        (0.8 * hiss[i] + 0.5 * math.sin(TAU * tone * i / RATE) * math.exp(-i / RATE * 30)) * math.exp(-i / RATE * decay)
        for i in range(n)
    )


@functools.lru_cache(maxsize=None)
def hat(seed=2, open_=False):
    rng = random.Random(seed)
    n = int((0.25 if open_ else 0.05) * RATE)
    raw = [rng.uniform(-1, 1) for _ in range(n)]
    hp = biquad(biquad(raw, "hp", 7000), "hp", 6000)
    d = 14 if open_ else 70
    return tuple(v * math.exp(-i / RATE * d) for i, v in enumerate(hp))


@functools.lru_cache(maxsize=None)
def drip(freq):
    n = int(0.14 * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / n
        ph += TAU * freq * (1 + 1.4 * t**0.5) / RATE
        out[i] = math.sin(ph) * math.exp(-t * 7) * min(1.0, i / 20)
    return tuple(out)


def chord_notes(chord):
    return [note_freq(x) for x in chord.split()]


def parse_line(text):
    """'E5:1 -:0.5 G5:1.5' -> [(freq or None, beats), ...]."""
    out = []
    for tok in text.split():
        name, beats = tok.split(":")
        out.append((None if name == "-" else note_freq(name), float(beats)))
    return out


class Song:
    """A loop of `bars` bars; buses are mixed and effected separately."""

    def __init__(self, bpm, bars, beats_per_bar=4, loop=True, tail=0.0):
        self.spb = 60.0 / bpm
        self.bpb = beats_per_bar
        self.loop = loop
        self.length = int(round(bars * beats_per_bar * self.spb * RATE)) + int(tail * RATE)
        self.buses = {}

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = [0.0] * self.length
        return self.buses[name]

    def at(self, beat):
        return int(round(beat * self.spb * RATE))

    def put(self, bus, beat, sig, gain=1.0):
        mix_into(self.bus(bus), self.at(beat), sig, gain, wrap=self.loop)

    def melody(self, bus, start_beat, line, instrument, gain=1.0, legato=1.0):
        beat = start_beat
        for freq, beats in line:
            if freq is not None:
                self.put(bus, beat, instrument(freq, round(beats * self.spb * legato, 3)), gain)
            beat += beats

    def render(self, effects):
        """effects: bus -> (gain, reverb wet or 0, echo (delay beats, feedback, wet) or None)."""
        total = [0.0] * self.length
        for name, buf in self.buses.items():
            gain, wet, ech = effects.get(name, (1.0, 0.0, None))
            sig = buf
            if ech:
                sig = echo(sig, ech[0] * self.spb, ech[1], ech[2], circular=self.loop, tail=0.0)[: self.length]
            if wet:
                sig = reverb(sig, room=0.86, damp=0.4, wet=wet, circular=self.loop, tail=0.0)[: self.length]
            for i, v in enumerate(sig):
                total[i] += v * gain
        return total


def arpeggio(song, bus, bar, chord, pattern, step, instrument, gain, note_len):
    freqs = chord_notes(chord)
    beat = bar * song.bpb
    for k, idx in enumerate(pattern):
        if idx is None:
            continue
        song.put(bus, beat + k * step, instrument(freqs[idx], note_len), gain)


def drips(song, rng, count, lo, hi, gain):
    total_beats = song.length / RATE / song.spb
    for _ in range(count):
        song.put("drips", rng.uniform(0, total_beats), drip(round(rng.uniform(lo, hi), 1)), gain * rng.uniform(0.5, 1.0))


def darkness():
    s = Song(60, 10)
    chords = [
        "D3 A3 C#4 F#4", "B2 F#3 A3 D4", "G2 D3 F#3 B3", "A2 E3 A3 D4", "D3 A3 C#4 F#4",
        "B2 F#3 A3 D4", "E3 B3 D4 G4", "A2 E3 A3 C#4", "G2 D3 F#3 B3", "A2 E3 G3 C#4",
    ]
    for bar, ch in enumerate(chords):
        for f in chord_notes(ch):
            s.put("pad", bar * 4, pad(f, 4.0, attack=1.6, release=2.5, cutoff=900.0), 0.16)
    mel = parse_line(
        "-:2 F#5:2 A5:3 -:1 E5:4 "
        "-:2 D5:1 E5:1 F#5:4 -:4 "
        "-:2 F#5:2 A5:2 B5:2 A5:4 "
        "-:2 G5:1 F#5:1 E5:4 -:2 C#5:2 "
        "-:2 D5:1 E5:1 A4:4"
    )
    s.melody("bell", 0, mel, lambda f, d: bell(f, d + 2.0, index=1.0, ratio=3.0, tau=1.2), 0.22)
    rng = random.Random(7)
    drips(s, rng, 9, 1200, 2200, 0.08)
    return s.render({"pad": (1.0, 0.5, None), "bell": (1.0, 0.6, (0.75, 0.35, 0.3)), "drips": (1.0, 0.7, None)})


def cave():
    s = Song(92, 16)
    prog = ["A2 E3 A3 C4 E4", "F2 C3 F3 A3 C4", "C3 G3 C4 E4 G4", "G2 D3 G3 B3 D4",
            "A2 E3 A3 C4 E4", "F2 C3 F3 A3 C4", "D3 A3 D4 F4 A4", "E2 B2 E3 G#3 B3"] * 2
    pat = [0, 2, 3, 4, 3, 2, 1, 2]
    for bar, ch in enumerate(prog):
        arpeggio(s, "pluck", bar, ch, pat, 0.5, lambda f, d: pluck(f, d, 0.45), 0.16, 0.9)
        root = chord_notes(ch)[0]
        s.put("bass", bar * 4, bass(root, 1.6), 0.34)
        s.put("bass", bar * 4 + 2.5, bass(root, 1.0), 0.22)
        for f in chord_notes(ch)[1:4]:
            s.put("pad", bar * 4, pad(f, 2.5, attack=0.6, release=1.2, cutoff=700.0), 0.05)
    mel = parse_line(
        "E5:1.5 D5:0.5 C5:1 A4:1 C5:2 -:1 D5:1 E5:1.5 G5:0.5 E5:1 D5:1 D5:3 -:1 "
        "E5:1.5 D5:0.5 C5:1 E5:1 A5:2 G5:1 F5:1 E5:2 D5:1 C5:1 B4:3 -:1"
    )
    s.melody("bell", 32, mel, lambda f, d: bell(f, d + 0.8, index=1.3, tau=0.5), 0.2)
    rng = random.Random(12)
    drips(s, rng, 24, 900, 2100, 0.12)
    return s.render({"pluck": (1.0, 0.3, None), "bass": (1.0, 0.1, None), "pad": (1.0, 0.4, None),
                     "bell": (1.0, 0.45, (0.75, 0.3, 0.25)), "drips": (1.0, 0.75, (0.5, 0.3, 0.3))})


def menu():
    s = Song(84, 12)
    prog = ["F2 C3 F3 A3 C4", "A2 E3 A3 C4 E4", "Bb2 F3 Bb3 D4 F4", "C3 G3 C4 E4 G4"] * 2 + \
           ["D3 A3 D4 F4 A4", "Bb2 F3 Bb3 D4 F4", "F2 C3 F3 A3 C4", "C3 G3 C4 E4 G4"]
    pat = [0, 2, 4, 3, 1, 3, 4, 2]
    for bar, ch in enumerate(prog):
        arpeggio(s, "pluck", bar, ch, pat, 0.5, lambda f, d: pluck(f, d, 0.5), 0.15, 1.0)
        s.put("bass", bar * 4, bass(chord_notes(ch)[0], 2.0), 0.32)
        s.put("bass", bar * 4 + 3, bass(chord_notes(ch)[1] / 2, 0.7), 0.18)
        for f in chord_notes(ch)[2:]:
            s.put("pad", bar * 4, pad(f, 3.6, attack=0.7, release=1.0, cutoff=1100.0), 0.05)
    mel = parse_line(
        "-:16 C5:1 A4:0.5 C5:0.5 F5:2 E5:1 C5:1 D5:2 C5:1 A4:1 G4:3 -:1 "
        "A4:1 C5:1 F5:1.5 G5:0.5 A5:2 G5:1 F5:1 D5:1.5 F5:0.5 E5:2 C5:4"
    )
    s.melody("lead", 0, mel, flute, 0.17, legato=0.95)
    return s.render({"pluck": (1.0, 0.3, None), "bass": (1.0, 0.1, None), "pad": (1.0, 0.4, None),
                     "lead": (1.0, 0.35, (0.75, 0.25, 0.2))})


def outdoors_wind():
    s = Song(60, 10)
    n = s.length
    rng = random.Random(31)
    raw = [rng.uniform(-1, 1) for _ in range(n)]
    # Gusts follow sines with whole periods in the loop, and the filters run
    # over the noise twice, keeping the second pass, so the wind joins itself.
    cut = [620 + 320 * math.sin(TAU * 3 * i / n) + 160 * math.sin(TAU * 7 * i / n + 1.3) for i in range(n)]
    wind = lowpass(lowpass(raw + raw, cut + cut), cut + cut)[n:]
    whistle = biquad(raw + raw, "bp", 1400, 12.0)[n:]
    amp = [0.6 + 0.3 * math.sin(TAU * 2 * i / n + 0.5) + 0.1 * math.sin(TAU * 11 * i / n) for i in range(n)]
    wbuf = s.bus("wind")
    for i in range(n):
        wbuf[i] = wind[i] * amp[i] * 2.2 + whistle[i] * amp[i] ** 3 * 0.25
    chords = ["E3 B3 D4 F#4 G4", "C3 G3 B3 D4 E4", "A2 E3 G3 B3 D4", "B2 F#3 A3 D4 E4"]
    for bar in range(10):
        for f in chord_notes(chords[bar % 4]):
            s.put("pad", bar * 4, pad(f, 4.0, attack=2.0, release=2.5, cutoff=700.0), 0.07)
    mel = parse_line("-:4 B4:3 -:5 G5:2 F#5:2 -:8 E5:4 -:4 D5:2 E5:2 -:4")
    s.melody("bell", 0, mel, lambda f, d: bell(f, d + 2.0, index=0.8, ratio=2.0, tau=1.0), 0.16)
    return s.render({"wind": (0.9, 0.0, None), "pad": (1.0, 0.5, None), "bell": (1.0, 0.6, (1.0, 0.3, 0.3))})


def wind():
    """Wind alone, for the levels' "bg music" to play beside their outdoor song: gusts and a
    faint whistle, joined round the loop like the wind in "outdoors_wind"."""
    s = Song(60, 5)
    n = s.length
    rng = random.Random(47)
    raw = [rng.uniform(-1, 1) for _ in range(n)]
    cut = [540 + 300 * math.sin(TAU * 4 * i / n) + 140 * math.sin(TAU * 9 * i / n + 0.7) for i in range(n)]
    gusts = lowpass(lowpass(raw + raw, cut + cut), cut + cut)[n:]
    whistle = biquad(raw + raw, "bp", 1250, 14.0)[n:]
    amp = [0.55 + 0.35 * math.sin(TAU * 3 * i / n + 0.2) + 0.1 * math.sin(TAU * 13 * i / n) for i in range(n)]
    buf = s.bus("wind")
    for i in range(n):
        buf[i] = gusts[i] * amp[i] * 2.2 + whistle[i] * amp[i] ** 3 * 0.2
    return s.render({"wind": (1.0, 0.0, None)})


def night():
    """The open air of "Level 7": still night, no wind; slow pads, a music-box arpeggio and
    a few high bells like stars."""
    s = Song(66, 16)
    chords = ["D3 A3 D4 F#4 A4", "B2 F#3 B3 D4 F#4", "G2 D3 G3 B3 D4", "A2 E3 A3 C#4 E4"]
    pat = [0, 2, 4, 2, 3, 2, 4, 1]
    for bar in range(16):
        ch = chords[bar % 4]
        for f in chord_notes(ch)[1:]:
            s.put("pad", bar * 4, pad(f, 4.2, attack=1.6, release=2.0, cutoff=900.0), 0.05)
        s.put("bass", bar * 4, bass(chord_notes(ch)[0], 3.0, bite=0.1), 0.22)
        if bar >= 4:
            arpeggio(s, "pluck", bar, ch, pat, 0.5, lambda f, d: pluck(f * 2, d, 0.3), 0.07, 1.2)
    mel = parse_line("-:16 F#5:3 E5:1 D5:4 A5:3 G5:1 F#5:4 -:4 E5:2 F#5:2 D5:4 -:4 "
                     "B4:2 C#5:2 D5:3 E5:1 A4:8")
    s.melody("bell", 0, mel, lambda f, d: bell(f, d + 1.5, index=0.9, ratio=2.0, tau=0.9), 0.13)
    return s.render({"pad": (1.0, 0.5, None), "bass": (1.0, 0.1, None), "pluck": (1.0, 0.4, None),
                     "bell": (1.0, 0.6, (0.8, 0.3, 0.3))})


def indoors():
    s = Song(96, 20, beats_per_bar=3)
    prog = ["G2 D3 G3 B3 D4", "E2 B2 E3 G3 B3", "C3 G3 C4 E4 G4", "D3 A3 D4 F#4 A4"] * 5
    for bar, ch in enumerate(prog):
        fs = chord_notes(ch)
        s.put("bass", bar * 3, bass(fs[0], 1.5), 0.3)
        for beat in (1, 2):
            for f in fs[2:5]:
                s.put("box", bar * 3 + beat, bell(f * 2, 0.6, index=0.7, ratio=4.0, tau=0.25), 0.05)
    mel = parse_line(
        "-:12 D5:1 G5:1 B5:1 A5:2 G5:1 E5:2 G5:1 F#5:3 "
        "D5:1 G5:1 B5:1 D6:2 B5:1 C6:1 B5:1 A5:1 A5:3 "
        "B5:1 A5:1 G5:1 E5:2 G5:1 C6:2 B5:1 A5:3 "
        "D5:1 F#5:1 A5:1 G5:3 -:3"
    )
    s.melody("lead", 0, mel, lambda f, d: bell(f, d + 0.6, index=1.2, ratio=3.5, tau=0.45), 0.22)
    return s.render({"bass": (1.0, 0.15, None), "box": (1.0, 0.35, None), "lead": (1.0, 0.4, (0.5, 0.25, 0.2))})


def drum_bar(s, bar, kicks, snares, hats, kick_gain=0.55, snare_gain=0.22, hat_gain=0.08, open_hats=()):
    base = bar * s.bpb
    for b in kicks:
        s.put("drums", base + b, kick(), kick_gain)
    for b in snares:
        s.put("drums", base + b, snare(), snare_gain)
    for b in hats:
        s.put("hats", base + b, hat(open_=b in open_hats), hat_gain)


def theme():
    s = Song(100, 16)
    prog = ["C3 G3 C4 E4 G4", "G2 D3 G3 B3 D4", "A2 E3 A3 C4 E4", "F2 C3 F3 A3 C4",
            "C3 G3 C4 E4 G4", "G2 D3 G3 B3 D4", "F2 C3 F3 A3 C4", "G2 D3 G3 B3 D4"] * 2
    for bar, ch in enumerate(prog):
        fs = chord_notes(ch)
        arpeggio(s, "pluck", bar, ch, [0, 2, 3, 2, 4, 2, 3, 2], 0.5, lambda f, d: pluck(f, d, 0.5), 0.12, 0.8)
        s.put("bass", bar * 4, bass(fs[0], 1.4), 0.32)
        s.put("bass", bar * 4 + 1.5, bass(fs[0], 0.5), 0.2)
        s.put("bass", bar * 4 + 2, bass(fs[1] / 2, 1.4), 0.26)
        if bar >= 8:
            drum_bar(s, bar, (0, 2.5), (1, 3), [k * 0.5 for k in range(8)], kick_gain=0.4, snare_gain=0.14, hat_gain=0.05)
    mel = parse_line(
        "E5:1 G5:1 C6:1.5 B5:0.5 A5:1 G5:1 E5:2 "
        "D5:1 E5:1 G5:1.5 A5:0.5 G5:2 -:2 "
        "E5:1 G5:1 C6:1.5 D6:0.5 E6:1 D6:1 C6:1 A5:1 "
        "G5:1 A5:1 F5:1 D5:1 D5:2 -:2"
    )
    s.melody("lead", 0, mel, flute, 0.16, legato=0.95)
    s.melody("lead", 32, mel, flute, 0.16, legato=0.95)
    return s.render({"pluck": (1.0, 0.25, None), "bass": (1.0, 0.08, None), "drums": (1.0, 0.12, None),
                     "hats": (1.0, 0.1, None), "lead": (1.0, 0.3, (0.75, 0.25, 0.2))})


def disco():
    s = Song(118, 16)
    prog = ["A2 G3 C4 E4", "D3 F#3 C4 E4", "G2 F#3 B3 D4", "C3 E3 B3 D4"] * 4
    for bar, ch in enumerate(prog):
        fs = chord_notes(ch)
        drum_bar(s, bar, (0, 1, 2, 3), (1, 3), [k * 0.5 for k in range(8)], kick_gain=0.6, snare_gain=0.2,
                 hat_gain=0.06, open_hats=(0.5, 1.5, 2.5, 3.5))
        for k in range(8):
            s.put("bass", bar * 4 + k * 0.5, bass(fs[0] * (2 if k % 2 else 1), 0.28, bite=0.6), 0.3)
        for b in (0.5, 1.5, 2.5, 3.5):
            for f in fs[1:]:
                s.put("stab", bar * 4 + b, pluck(f, 0.25, 0.7), 0.06)
    hook = parse_line("E5:0.5 G5:0.5 A5:1 -:0.5 G5:0.5 E5:1 D5:0.5 E5:0.5 -:3 "
                      "E5:0.5 G5:0.5 A5:1 -:0.5 C6:0.5 B5:1 A5:0.5 G5:0.5 -:3")
    for start in (16, 48):
        s.melody("lead", start, hook, lambda f, d: bell(f, d + 0.2, index=2.0, ratio=1.0, tau=0.3), 0.14)
    return s.render({"drums": (1.0, 0.06, None), "hats": (1.0, 0.05, None), "bass": (1.0, 0.0, None),
                     "stab": (1.0, 0.3, None), "lead": (1.0, 0.3, (0.75, 0.3, 0.25))})


def fight():
    s = Song(140, 20)
    prog = ["D2 D3 F3 A3", "Bb1 Bb2 D3 F3", "C2 C3 E3 G3", "A1 A2 C#3 E3"] * 5
    for bar, ch in enumerate(prog):
        fs = chord_notes(ch)
        drum_bar(s, bar, (0, 1.5, 2, 3.5) if bar % 4 != 3 else (0, 1, 2, 2.5, 3, 3.5), (1, 3),
                 [k * 0.5 for k in range(8)], kick_gain=0.6, snare_gain=0.26, hat_gain=0.06)
        for k in range(8):
            s.put("bass", bar * 4 + k * 0.5, bass(fs[0], 0.24, bite=0.9), 0.32)
        for f in fs[1:]:
            s.put("stab", bar * 4, pluck(f * 2, 0.4, 0.75), 0.07)
            s.put("stab", bar * 4 + 2.5, pluck(f * 2, 0.3, 0.75), 0.05)
    lead = parse_line(
        "D5:1 F5:1 A5:1.5 G5:0.5 F5:1 E5:1 D5:1 E5:1 "
        "F5:1 E5:1 C5:1.5 D5:0.5 E5:2 C#5:1 E5:1 "
        "D5:1 F5:1 A5:1.5 Bb5:0.5 A5:1 G5:1 F5:1 G5:1 "
        "A5:1 G5:1 E5:1 C#5:1 D5:3 -:1"
    )
    s.melody("lead", 16, lead, flute, 0.15, legato=0.9)
    s.melody("lead", 48, lead, flute, 0.15, legato=0.9)
    return s.render({"drums": (1.0, 0.08, None), "hats": (1.0, 0.05, None), "bass": (1.0, 0.0, None),
                     "stab": (1.0, 0.25, None), "lead": (1.0, 0.25, (0.5, 0.25, 0.2))})


def house():
    s = Song(122, 16)
    prog = ["A2 G3 C4 E4 B4", "F2 E3 A3 C4 G4", "D3 F3 A3 C4 E4", "E2 D3 G#3 B3 E4"] * 4
    for bar, ch in enumerate(prog):
        fs = chord_notes(ch)
        drum_bar(s, bar, (0, 1, 2, 3), (1, 3), (0.5, 1.5, 2.5, 3.5), kick_gain=0.55, snare_gain=0.1,
                 hat_gain=0.07, open_hats=(0.5, 1.5, 2.5, 3.5))
        for b in (0, 0.75, 1.5, 2.5, 3.25):
            s.put("bass", bar * 4 + b, bass(fs[0], 0.4, bite=0.5), 0.3)
        for b in (0.5, 1.75, 3.0):
            for f in fs[1:]:
                s.put("keys", bar * 4 + b, pad(f, 0.35, attack=0.01, release=0.25, cutoff=1800.0), 0.06)
    vocal = parse_line("-:8 E5:1.5 C5:0.5 D5:2 -:4 E5:1 G5:1 E5:1 D5:1 C5:2 -:2 -:8")
    for start in (16, 48):
        s.melody("lead", start, vocal, lambda f, d: bell(f, d + 0.5, index=1.0, ratio=2.0, tau=0.5), 0.13)
    return s.render({"drums": (1.0, 0.05, None), "hats": (1.0, 0.05, None), "bass": (1.0, 0.0, None),
                     "keys": (1.0, 0.35, (0.75, 0.3, 0.25)), "lead": (1.0, 0.4, (0.75, 0.3, 0.3))})


def jingle():
    s = Song(120, 2, loop=False, tail=2.0)
    line = parse_line("C5:0.5 E5:0.5 G5:0.5 C6:2.5")
    s.melody("bell", 0, line, lambda f, d: bell(f, d + 1.5, index=1.6, tau=0.7), 0.3)
    for f in chord_notes("C4 E4 G4 C5"):
        s.put("pad", 1.5, pad(f, 2.0, attack=0.05, release=1.5, cutoff=1600.0), 0.08)
    s.put("bass", 1.5, bass(note_freq("C3"), 2.0), 0.3)
    for k, name in enumerate(("G6", "C7", "E7")):
        s.put("bell", 2.0 + k * 0.25, bell(note_freq(name), 1.2, index=1.0, tau=0.4), 0.08)
    out = s.render({"bell": (1.0, 0.35, None), "pad": (1.0, 0.3, None), "bass": (1.0, 0.1, None)})
    return fade_out(trim_silence(out), 0.4)


PIECES = {
    "darkness": darkness,
    "cave": cave,
    "menu": menu,
    "outdoors_wind": outdoors_wind,
    "wind": wind,
    "night": night,
    "indoors": indoors,
    "theme": theme,
    "disco": disco,
    "fight": fight,
    "house": house,
    "jingle": jingle,
}


def finish(sig, target_rms=0.15):
    """Brings every piece to one loudness: scale to the target RMS, round off
    the few peaks above it with a soft knee, and keep the peak under -1 dBFS."""
    rms = math.sqrt(sum(x * x for x in sig) / len(sig))
    g = target_rms / rms if rms else 1.0
    sig = [math.tanh(x * g * 1.4) / 1.4 for x in sig]
    peak = max(abs(x) for x in sig)
    limit = 10 ** (-1.0 / 20)
    return [x * limit / peak for x in sig] if peak > limit else sig


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("names", nargs="*", help="pieces to render (default: all)")
    ap.add_argument("--out", default=os.path.join(ROOT, "Assets", "Audio", "music"))
    ap.add_argument("--wav-dir", help="also keep the WAVs here, for listening and checks")
    args = ap.parse_args(argv)
    names = args.names or list(PIECES)
    for n in names:
        if n not in PIECES:
            print(f"music: no piece named '{n}' (have: {', '.join(PIECES)})", file=sys.stderr)
            return 1
    if shutil.which("oggenc") is None:
        print("music: oggenc not found; install the Debian package vorbis-tools", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for n in names:
            sig = finish(PIECES[n]())
            wav = os.path.join(args.wav_dir or tmp, n + ".wav")
            if args.wav_dir:
                os.makedirs(args.wav_dir, exist_ok=True)
            write_wav(wav, sig)
            ogg = os.path.join(args.out, n + ".ogg")
            subprocess.run(["oggenc", "-Q", "-q", "0", "--serial", "1", "-o", ogg, wav], check=True)
            print(f"{n}: {len(sig) / RATE:.1f} s, {os.path.getsize(ogg) // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

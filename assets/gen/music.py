"""Music by additive synthesis: pentatonic tunes over a I-V-vi-IV bass, with soft percussion.

Loops are seamless: every note that rings past the end is folded back onto the start.
"""

import numpy as np

from gen.audio import RATE

KEYS = {"C": 60, "D": 62, "E": 64, "F": 65, "G": 67, "A": 57}
PENTA = [0, 2, 4, 7, 9]
PROGRESSIONS = [[0, 7, 9, 5], [0, 5, 7, 0], [9, 5, 0, 7], [0, 9, 5, 7]]
RHYTHMS = [  # beats of each note in a 4-beat bar; a 0 rest is marked by None
    [1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2], [2, 1, 1], [1, 1, 2],
]


def freq(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def voice(f, dur, kind):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    ph = 2 * np.pi * f * t
    if kind == "bell":      # kalimba-like lead
        x = np.sin(ph) + 0.35 * np.sin(2 * ph) * np.exp(-8 * t) + 0.12 * np.sin(3 * ph) * np.exp(-12 * t)
        e = np.minimum(1, t / 0.006) * np.exp(-2.6 * t)
    elif kind == "flute":
        x = np.sin(ph + 0.02 * np.sin(2 * np.pi * 5 * t) * 30) + 0.15 * np.sin(2 * ph)
        e = np.minimum(1, t / 0.05) * np.minimum(1, (dur - t) / 0.08 + 0.0) * 0.8
        e = np.clip(e, 0, 1)
    elif kind == "bass":
        x = np.sin(ph) + 0.25 * np.sin(2 * ph)
        e = np.minimum(1, t / 0.01) * np.exp(-1.8 * t)
    else:                   # soft pad
        x = np.sin(ph) + 0.3 * np.sin(2 * ph + 0.5) + 0.1 * np.sin(3 * ph)
        e = np.minimum(1, t / 0.25) * np.minimum(1, np.maximum(0, dur - t) / 0.3)
    return x * e


def add(buf, x, start, loop):
    i = int(round(start * RATE))
    n = len(buf)
    if loop:
        idx = (np.arange(len(x)) + i) % n
        np.add.at(buf, idx, x)
    else:
        m = min(len(x), n - i)
        if m > 0:
            buf[i:i + m] += x[:m]


def kick(dur=0.3):
    t = np.arange(int(dur * RATE)) / RATE
    f = 40 + 60 * np.exp(-25 * t)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-9 * t)


def hat(rng, dur=0.05):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    x = np.diff(rng.standard_normal(n + 1))
    return x * np.exp(-70 * t) * 0.5


def song(a, rng, loop=True, length=None):
    tempo = float(a.get("tempo", 100))
    beat = 60.0 / tempo
    key = KEYS.get(a.get("key", "C"), 60)
    bars = int(a.get("bars", 12))
    if length:
        bars = max(4, int(round(length / (4 * beat))))
    total = bars * 4 * beat
    buf = np.zeros(int(round(total * RATE)))
    prog = PROGRESSIONS[int(rng.integers(len(PROGRESSIONS)))]
    lead = "bell" if rng.random() < 0.6 else "flute"

    # phrases: A A' B A over four-bar groups, the melody a walk on the pentatonic scale
    def phrase(seed_bars):
        notes = []
        pos = int(rng.integers(5, 9))
        for b in range(4):
            rhythm = RHYTHMS[int(rng.integers(len(RHYTHMS)))]
            chord = prog[b % 4]
            bar = []
            for k, d in enumerate(rhythm):
                if k == 0:
                    # strong beat: move to a scale step near the chord root
                    target = (chord % 12)
                    options = [i for i in range(12) if (PENTA[i % 5] + 12 * (i // 5)) % 12 in
                               ((target) % 12, (target + 4) % 12, (target + 7) % 12)]
                    if options:
                        pos = min(options, key=lambda i: abs(i - pos))
                else:
                    # the phrase climbs in its first half and comes home in its second
                    rise = 1 if b < 2 else -1
                    step = rise * int(rng.choice([1, 1, 2, 3])) if rng.random() < 0.8 else -rise
                    pos = int(np.clip(pos + step, 2, 12))
                bar.append((pos, d))
            notes.append(bar)
        return notes

    a_phr = phrase(0)
    b_phr = phrase(1)
    a2 = [list(b) for b in a_phr]
    a2[3] = [(5, 2), (5, 2)]  # cadence on the tonic
    groups = [a_phr, a2, b_phr, a_phr]
    for g in range(bars // 4 + (1 if bars % 4 else 0)):
        grp = groups[g % 4] if not (g == bars // 4 - 1 and not loop) else a2
        for b, bar in enumerate(grp):
            bar_index = g * 4 + b
            if bar_index >= bars:
                break
            t0 = bar_index * 4 * beat
            chord = prog[b % 4]
            root = key - 12 + chord
            add(buf, 0.55 * voice(freq(root - 12), 2 * beat, "bass"), t0, loop)
            add(buf, 0.45 * voice(freq(root - 12 + 7), 2 * beat, "bass"), t0 + 2 * beat, loop)
            for iv in (0, 4 if chord in (0, 5, 7) else 3, 7):
                add(buf, 0.12 * voice(freq(root + 12 + iv), 4 * beat, "pad"), t0, loop)
            tt = t0
            for pos, d in bar:
                n = key + PENTA[pos % 5] + 12 * (pos // 5)
                add(buf, 0.5 * voice(freq(n), d * beat * 1.8, lead), tt, loop)
                tt += d * beat
            for k in range(4):
                if k % 2 == 0:
                    add(buf, 0.35 * kick(), t0 + k * beat, loop)
                add(buf, 0.12 * hat(rng), t0 + k * beat + beat / 2, loop)
    if not loop:
        # closing chord and a fade over the last bar
        add(buf, 0.4 * voice(freq(key), 3 * beat, "pad"), total - 4 * beat, False)
        fade = int(2.5 * RATE)
        buf[-fade:] *= np.linspace(1, 0, fade)
    return buf


def music(a, rng):
    return song(a, rng, loop=a.get("song") != "tamat", length=float(a["len"]) if "len" in a else None)


def jingle(a, rng):
    length = float(a.get("len", 4))
    buf = np.zeros(int(length * RATE))
    notes = [72, 76, 79, 84, 79, 84, 88]
    times = [0, 0.25, 0.5, 0.75, 1.25, 1.5, 1.9]
    for n, t in zip(notes, times):
        add(buf, 0.6 * voice(freq(n), 1.5, "bell"), t, False)
    for n in (60, 64, 67, 72):
        add(buf, 0.25 * voice(freq(n), 2.0, "pad"), 1.9, False)
    add(buf, 0.4 * voice(freq(48), 2.0, "bass"), 1.9, False)
    fade = int(0.6 * RATE)
    buf[-fade:] *= np.linspace(1, 0, fade)
    return buf


def brand(a, rng):
    buf = np.zeros(int(1.6 * RATE))
    for i, n in enumerate((79, 83, 86, 91)):
        add(buf, 0.5 * voice(freq(n), 1.0, "bell"), i * 0.08, False)
    t = np.arange(int(0.5 * RATE)) / RATE
    up = np.sin(2 * np.pi * np.cumsum(600 + 1800 * t) / RATE) * np.sin(np.pi * t / 0.5) * 0.3
    add(buf, up, 0.0, False)
    return buf


RECIPES = {"music": music, "jingle": jingle, "brand": brand}

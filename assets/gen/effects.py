"""Short sound effects, synthesized: each recipe returns mono samples at RATE."""

import numpy as np

from gen.audio import RATE


def t_(dur):
    return np.arange(int(dur * RATE)) / RATE


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def env(t, attack=0.005, decay=6.0):
    return np.minimum(1, t / max(attack, 1e-4)) * np.exp(-decay * t)


def place(out, x, start):
    i = int(start * RATE)
    n = min(len(x), len(out) - i)
    if n > 0:
        out[i:i + n] += x[:n]
    return out


def smooth_noise(rng, n, cutoff):
    """Noise low-passed by an FFT mask: fast, and deterministic with the given generator."""
    x = rng.standard_normal(n)
    f = np.fft.rfftfreq(n, 1 / RATE)
    spectrum = np.fft.rfft(x)
    spectrum *= 1 / (1 + (f / cutoff) ** 2)
    return np.fft.irfft(spectrum, n)


def band_noise(rng, n, lo, hi):
    x = rng.standard_normal(n)
    f = np.fft.rfftfreq(n, 1 / RATE)
    spectrum = np.fft.rfft(x)
    spectrum *= ((f >= lo) & (f <= hi)).astype(float)
    return np.fft.irfft(spectrum, n)


def tone(freq, dur, decay=4.0, harmonics=(1.0, 0.4, 0.15), attack=0.005, vibrato=0.0):
    t = t_(dur)
    f = freq * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t)) if vibrato else freq
    phase = 2 * np.pi * np.cumsum(np.broadcast_to(f, t.shape)) / RATE
    x = sum(a * np.sin(phase * (k + 1)) for k, a in enumerate(harmonics))
    return x * env(t, attack, decay)


def glide(f0, f1, dur, harmonics=(1.0, 0.3), curve=1.0):
    t = t_(dur)
    f = f0 + (f1 - f0) * (t / dur) ** curve
    phase = 2 * np.pi * np.cumsum(f) / RATE
    return sum(a * np.sin(phase * (k + 1)) for k, a in enumerate(harmonics))


def fade(x, fin=0.005, fout=0.05):
    n = len(x)
    a, b = int(fin * RATE), int(fout * RATE)
    e = np.ones(n)
    if a:
        e[:a] = np.linspace(0, 1, a)
    if b:
        e[-b:] = np.linspace(1, 0, b)
    return x * e


# ---------------------------------------------------------------- recipes

def click(a, rng):
    t = t_(0.07)
    x = np.sin(2 * np.pi * 1700 * t) * np.exp(-70 * t) + 0.3 * band_noise(rng, len(t), 2000, 6000) * np.exp(-120 * t)
    return x


def chime(a, rng):
    notes = [int(n) for n in a.get("notes", "84").split(",")]
    step = float(a.get("step", 0.1))
    soft = a.get("soft") == "1"
    dur = step * len(notes) + 1.2
    out = np.zeros(int(dur * RATE))
    for i, n in enumerate(notes):
        x = tone(midi(n), 1.2, decay=3.0 if soft else 4.0,
                 harmonics=(1.0, 0.2, 0.08) if soft else (1.0, 0.5, 0.25, 0.1))
        x += 0.25 * tone(midi(n) * 2.76, 1.2, decay=9)
        place(out, x, i * step)
    return out


def buzz(a, rng):
    out = np.zeros(int(0.75 * RATE))
    for start in (0.0, 0.33):
        t = t_(0.3)
        x = np.sign(np.sin(2 * np.pi * 140 * t)) * 0.5 + np.sign(np.sin(2 * np.pi * 147 * t)) * 0.5
        x = smooth_lp(x, 1500) * fade(np.ones(len(t)), 0.01, 0.05)
        place(out, x, start)
    return out


def smooth_lp(x, cutoff):
    n = len(x)
    f = np.fft.rfftfreq(n, 1 / RATE)
    spectrum = np.fft.rfft(x) / (1 + (f / cutoff) ** 2)
    return np.fft.irfft(spectrum, n)


def tick(a, rng):
    t = t_(0.12)
    return (np.sin(2 * np.pi * 3200 * t) * np.exp(-90 * t) + 0.5 * np.sin(2 * np.pi * 1200 * t) * np.exp(-60 * t)
            + 0.2 * band_noise(rng, len(t), 3000, 8000) * np.exp(-150 * t))


def ring(a, rng):
    dur = 1.8
    t = t_(dur)
    bell = tone(1800, dur, decay=0.8, harmonics=(1.0, 0.0, 0.3)) + tone(2400, dur, decay=0.8, harmonics=(0.6,))
    clapper = 0.5 + 0.5 * np.sign(np.sin(2 * np.pi * 18 * t))
    return fade(bell * clapper * np.minimum(1, (dur - t) * 3), 0.005, 0.2)


def applause(a, rng):
    dur = 2.8
    out = np.zeros(int(dur * RATE))
    n_claps = 160
    starts = np.sort(rng.uniform(0, dur - 0.1, n_claps))
    clap = band_noise(rng, int(0.03 * RATE), 700, 4500)
    ct = t_(0.03)
    for s in starts:
        g = rng.uniform(0.3, 1.0)
        place(out, clap * np.exp(-120 * ct) * g, s)
    t = t_(dur)
    return out * np.minimum(1, t / 0.3) * np.minimum(1, (dur - t) / 0.9)


def sweep(a, rng):
    f0, f1, dur = float(a.get("from", 300)), float(a.get("to", 900)), float(a.get("len", 1.5))
    t = t_(dur)
    x = glide(f0, f1, dur, harmonics=(1.0, 0.25, 0.1))
    x *= (1 + 0.2 * np.sin(2 * np.pi * 7 * t))
    return fade(x * np.minimum(1, t / 0.2), 0.01, 0.15)


def boing(a, rng):
    f = float(a.get("f", 500))
    dur = 0.3 if a.get("short") == "1" else 0.55
    t = t_(dur)
    freq = f * (0.7 + 0.6 * t / dur) * (1 + 0.25 * np.sin(2 * np.pi * 14 * t) * np.exp(-5 * t))
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    return (np.sin(phase) + 0.3 * np.sin(2 * phase)) * env(t, 0.003, 5.0)


def snap(a, rng):
    t = t_(0.2)
    return (band_noise(rng, len(t), 1500, 7000) * np.exp(-60 * t)
            + 0.8 * np.sin(2 * np.pi * 160 * t) * np.exp(-25 * t))


def tweet(a, rng):
    out = np.zeros(int(1.2 * RATE))
    if a.get("myna") == "1":
        for i, (f0, f1) in enumerate(((2200, 1200), (1400, 2600), (2600, 1800))):
            place(out, glide(f0, f1, 0.22, (1.0, 0.15)) * env(t_(0.22), 0.01, 4), i * 0.3)
        return out
    n = 5 if a.get("fast") == "1" else 3
    for i in range(n):
        d = 0.09
        place(out, glide(2600, 4200, d, (1.0, 0.1)) * fade(np.ones(int(d * RATE)), 0.005, 0.02), i * 0.14)
    return out


def rustle(a, rng):
    dur = 0.9
    t = t_(dur)
    x = band_noise(rng, len(t), 1500, 7000)
    am = np.abs(smooth_noise(rng, len(t), 20))
    return x * am / (am.max() + 1e-9) * np.minimum(1, (dur - t) / 0.2)


def monkey(a, rng):
    out = np.zeros(int(1.6 * RATE))
    for i in range(5):
        f0 = 380 + 60 * (i % 2)
        x = glide(f0, f0 * 2.1, 0.2, (1.0, 0.5, 0.3, 0.2)) * env(t_(0.2), 0.01, 6)
        place(out, x, i * 0.24)
    return out


def patter(a, rng):
    out = np.zeros(int(1.6 * RATE))
    t = t_(0.06)
    for i in range(12):
        x = (np.sin(2 * np.pi * (220 + 40 * (i % 2)) * t) + 0.4 * band_noise(rng, len(t), 500, 3000)) * np.exp(-60 * t)
        place(out, x, i * 0.12)
    return out


def shimmer(a, rng):
    dur = 1.8
    t = t_(dur)
    out = np.zeros(len(t))
    for k in range(10):
        f = midi(84 + [0, 4, 7, 11, 12, 16, 19, 23, 24, 28][k])
        out += np.sin(2 * np.pi * f * t + rng.uniform(0, 6.28)) * (0.5 + 0.5 * np.sin(2 * np.pi * (3 + k) * t))
    return out * np.minimum(1, t / 0.4) * np.minimum(1, (dur - t) / 0.8)


def squeak(a, rng):
    out = np.zeros(int(0.6 * RATE))
    up = a.get("up") == "1"
    for i in range(3):
        place(out, glide(2400, 3600 if up else 2000, 0.08, (1.0, 0.2)) * fade(np.ones(int(0.08 * RATE)), 0.005, 0.02),
              i * 0.15)
    return out


def whoosh(a, rng):
    dur = 1.0
    t = t_(dur)
    lo = a.get("low") == "1"
    x = smooth_noise(rng, len(t), 500 if lo else 1500)
    if lo:
        x += 0.4 * glide(180, 90, dur, (1.0, 0.3))
    return x * np.sin(np.pi * t / dur) ** 2


def buzzing(a, rng):
    dur = 1.4
    t = t_(dur)
    saw = 2 * ((180 * t + 0.2 * np.sin(2 * np.pi * 3 * t)) % 1) - 1
    return smooth_lp(saw, 2500) * (0.6 + 0.4 * np.sin(2 * np.pi * 28 * t)) * np.sin(np.pi * t / dur)


def caw(a, rng):
    n = 1 if a.get("long") == "1" else 2
    d = 0.5 if n == 1 else 0.3
    out = np.zeros(int((n * 0.42 + 0.3) * RATE))
    for i in range(n):
        t = t_(d)
        x = glide(620, 480, d, (1.0, 0.8, 0.6, 0.5, 0.3)) + 0.3 * band_noise(rng, len(t), 800, 3000)
        place(out, x * np.sin(np.pi * t / d) ** 0.5, i * 0.42)
    return out


def clack(a, rng):
    out = np.zeros(int(0.5 * RATE))
    t = t_(0.12)
    for s in (0.0, 0.12):
        place(out, (np.sin(2 * np.pi * 720 * t) + 0.6 * band_noise(rng, len(t), 1000, 4000)) * np.exp(-45 * t), s)
    return out


def hiss(a, rng):
    dur = 1.2
    t = t_(dur)
    return band_noise(rng, len(t), 4000, 10000) * np.sin(np.pi * t / dur) ** 0.7


def croak(a, rng):
    high = a.get("high") == "1"
    out = np.zeros(int(0.8 * RATE))
    for i in range(2):
        d = 0.18
        t = t_(d)
        f = 700 if high else 140
        pulses = (np.sin(2 * np.pi * 35 * t) > 0).astype(float)
        x = tone(f, d, decay=3, harmonics=(1.0, 0.6, 0.4, 0.3)) * pulses
        place(out, x, i * 0.28)
    return out


def thud(a, rng):
    t = t_(0.35)
    return glide(110, 45, 0.35, (1.0, 0.3)) * np.exp(-12 * t) + 0.3 * smooth_noise(rng, len(t), 600) * np.exp(-30 * t)


def munch(a, rng):
    out = np.zeros(int(1.2 * RATE))
    t = t_(0.1)
    for i in range(5):
        place(out, band_noise(rng, len(t), 800, 5000) * np.exp(-35 * t), i * 0.22)
    return out


def baa(a, rng):
    dur = 0.9
    t = t_(dur)
    x = tone(300, dur, decay=0.8, harmonics=(1.0, 0.8, 0.9, 0.5, 0.3, 0.2), vibrato=0.04)
    x *= 1 + 0.5 * np.sin(2 * np.pi * 9 * t)
    return fade(x, 0.04, 0.2)


def crackle(a, rng):
    dur = 1.5
    t = t_(dur)
    out = smooth_noise(rng, len(t), 800) * 0.5 * np.minimum(1, t / 0.2)
    for s in rng.uniform(0, dur - 0.02, 40):
        place(out, band_noise(rng, int(0.01 * RATE), 2000, 8000) * rng.uniform(0.5, 1.5), s)
    return out * np.minimum(1, (dur - t) / 0.3)


def baby(a, rng):
    out = np.zeros(int(1.0 * RATE))
    if a.get("high") == "1":
        return fade(glide(480, 680, 0.6, (1.0, 0.5, 0.3)) * np.sin(np.pi * t_(0.6) / 0.6), 0.02, 0.1)
    for i in range(4):
        d = 0.11
        place(out, tone(520 - i * 20, d, decay=6, harmonics=(1.0, 0.6, 0.3), vibrato=0.03), i * 0.16)
    return out


def splash(a, rng):
    dur = 1.0
    t = t_(dur)
    out = smooth_noise(rng, len(t), 2500) * np.exp(-5 * t)
    for s in rng.uniform(0.1, 0.8, 8):
        place(out, glide(600, 1400, 0.05, (1.0,)) * 0.4, s)
    return out


def clink(a, rng):
    out = np.zeros(int(1.0 * RATE))
    for s in (0.0, 0.25):
        x = sum(tone(f, 0.7, decay=6, harmonics=(1.0,)) * g for f, g in ((2500, 1.0), (3700, 0.6), (5100, 0.4)))
        place(out, x, s)
    return out


RECIPES = {
    "click": click, "chime": chime, "buzz": buzz, "tick": tick, "ring": ring, "applause": applause,
    "sweep": sweep, "boing": boing, "snap": snap, "tweet": tweet, "rustle": rustle, "monkey": monkey,
    "patter": patter, "shimmer": shimmer, "squeak": squeak, "whoosh": whoosh, "buzzing": buzzing,
    "caw": caw, "clack": clack, "hiss": hiss, "croak": croak, "thud": thud, "munch": munch, "baa": baa,
    "crackle": crackle, "baby": baby, "splash": splash, "clink": clink,
}

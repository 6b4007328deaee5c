"""Sound file helpers shared by the sound makers: the pack's rate, WAV in and out, OGG encoding."""

import subprocess
import wave
import zlib

import numpy as np
from numpy.lib.stride_tricks import sliding_window_view

RATE = 22050


def serial_for(path):
    return zlib.crc32(path.encode()) & 0x7FFFFFFF


def rng_for(path):
    return np.random.default_rng(zlib.crc32(path.encode()))


def write_wav(path, samples, level=0.89):
    """16-bit mono WAV of the samples, their peak scaled to `level` (None: as they are)."""
    x = np.asarray(samples, dtype=np.float64)
    peak = np.max(np.abs(x)) if x.size else 0
    if peak > 0 and level is not None:
        x = x / peak * level
    data = (np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        n = w.getnframes()
        rate = w.getframerate()
        data = np.frombuffer(w.readframes(n), dtype="<i2").astype(np.float64) / 32768
    if rate != RATE:
        t_old = np.arange(len(data)) / rate
        t_new = np.arange(int(len(data) * RATE / rate)) / RATE
        data = np.interp(t_new, t_old, data)
    return data


def encode(wav, target, path):
    subprocess.run(["oggenc", "-Q", "-q", "4", "-s", str(serial_for(path)), "-o", target, wav], check=True)


def duration(wav):
    out = subprocess.run(["soxi", "-D", wav], check=True, capture_output=True, text=True)
    return float(out.stdout.strip())


def true_peaks(x, oversample=4):
    """The peak of the waveform between each sample and the next (the signal oversampled by
    `oversample`), which a decoder's output can reach although no sample does."""
    n = len(x)
    if n < 2:
        return np.abs(x)
    edge = 64  # silence around it, as a player has before and after the sound
    padded = np.concatenate([np.zeros(edge), x, np.zeros(edge)])
    fine = np.fft.irfft(np.fft.rfft(padded), len(padded) * oversample) * oversample
    return np.abs(fine).reshape(len(padded), oversample).max(axis=1)[edge:edge + n]


def fade_edges(x, seconds=0.002):
    """The sound starts from silence and ends in it: a sudden first or last sample rings past
    the peak limit once the file is decoded."""
    x = np.array(x, dtype=np.float64)
    n = min(len(x) // 2, int(seconds * RATE))
    if n > 0:
        ramp = np.linspace(0, 1, n, endpoint=False)
        x[:n] *= ramp
        x[-n:] *= ramp[::-1]
    return x


def limit(x, ceiling_db, lookahead=0.004, release=0.06):
    """A look-ahead peak limiter: the waveform does not pass `ceiling_db` dBFS, between the
    samples either. The gain reaches each
    peak over `lookahead` seconds and lets go over `release` seconds."""
    x = np.asarray(x, dtype=np.float64)
    ceiling = 10 ** (ceiling_db / 20)
    need = np.minimum(1.0, ceiling / np.maximum(true_peaks(x), 1e-12))
    n = max(1, int(lookahead * RATE))
    # the least gain any sample of the window ahead needs, then eased in over the window
    ahead = sliding_window_view(np.concatenate([need, np.ones(n - 1)]), n).min(axis=1)
    eased = sliding_window_view(np.concatenate([np.ones(n - 1), ahead]), n).mean(axis=1)
    k = np.exp(-1.0 / (release * RATE))
    gain = np.empty_like(eased)
    g = 1.0
    for i, v in enumerate(eased.tolist()):
        g = v if v < g else v + (g - v) * k
        gain[i] = g
    return x * gain

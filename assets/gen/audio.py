"""Sound file helpers shared by the sound makers: the pack's rate, WAV in and out, OGG encoding."""

import subprocess
import wave
import zlib

import numpy as np

RATE = 22050


def serial_for(path):
    return zlib.crc32(path.encode()) & 0x7FFFFFFF


def rng_for(path):
    return np.random.default_rng(zlib.crc32(path.encode()))


def write_wav(path, samples, level=0.89):
    x = np.asarray(samples, dtype=np.float64)
    peak = np.max(np.abs(x)) if x.size else 0
    if peak > 0:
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

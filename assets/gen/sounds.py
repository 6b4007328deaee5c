"""Sounds: narration and short voices (espeak-ng), effects and music (numpy, sox), OGG via oggenc."""

import os
import subprocess
import tempfile
import wave
import zlib

import numpy as np

RATE = 22050
NARRATION_MARGIN = 0.2     # seconds of quiet left before the next line starts or the screen moves on
VOICE_START_RATE = 150     # words per minute for the first try


def serial_for(path):
    return zlib.crc32(path.encode()) & 0x7FFFFFFF


def rng_for(path):
    return np.random.default_rng(zlib.crc32(path.encode()))


# Peak levels: music stays under the voices it accompanies.
LEVEL = {"music": 0.5, "effect": 0.8}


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


def speak(text, wav, rate, voice="id", pitch=50, amplitude=140):
    raw = wav + ".raw.wav"
    subprocess.run(["espeak-ng", "-v", voice, "-s", str(rate), "-p", str(pitch), "-a", str(amplitude),
                    "-w", raw, text], check=True)
    # trim the quiet ends, resample to the pack's rate, soften the synthetic edge
    subprocess.run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", wav,
                    "gain", "-3", "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%",
                    "reverse",
                    "lowpass", "6000", "gain", "-6", "reverb", "12", "50", "40", "norm", "-1",
                    "pad", "0.03", "0.05"],
                   check=True)
    os.remove(raw)


# How a reader says what the page writes short.
SPOKEN = {"SWT": "subhanahu wa ta'ala"}


def spoken(text):
    for short, full in SPOKEN.items():
        text = text.replace(short, full)
    return text


def fit_speech(say, wav, rate, wait):
    """Speaks at an easy pace first and speeds up until the voice ends in time: at least
    NARRATION_MARGIN seconds before its wait of `wait` seconds runs out."""
    while True:
        say(rate)
        if duration(wav) <= wait - NARRATION_MARGIN or rate >= 400:
            return
        rate += 12


def make(row, target):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "out.wav")
        a = row.args
        if row.kind == "narration":
            fit_speech(lambda rate: speak(spoken(row.description), wav, rate, voice="id", pitch=52),
                       wav, VOICE_START_RATE, float(a["wait"]))
        elif row.maker == "say":
            voice = "id+f3" if a.get("voice") == "f" else "id"
            say = lambda rate: speak(a["text"], wav, rate, voice=voice, pitch=int(a.get("pitch", 50)))
            if "wait" in a:
                # a voice whose screen moves on after "wait" seconds must end before it does
                fit_speech(say, wav, int(a.get("rate", 145)), float(a["wait"]))
            else:
                say(int(a.get("rate", 145)))
        else:
            from gen import effects, music
            fn = music.RECIPES.get(row.maker) or effects.RECIPES[row.maker]
            write_wav(wav, fn(a, rng_for(row.path)), level=float(a.get("level", LEVEL.get(row.kind, 0.8))))
        encode(wav, target, row.path)

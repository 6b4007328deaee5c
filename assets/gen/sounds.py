"""Sounds: narration and short voices (espeak-ng), effects and music (numpy, sox), OGG via oggenc."""

import os
import subprocess
import tempfile

from gen import effects, music
from gen.audio import RATE, duration, encode, rng_for, write_wav

NARRATION_MARGIN = 0.2     # seconds of quiet left before the next line starts or the screen moves on
VOICE_START_RATE = 150     # words per minute for the first try


# Peak levels: music stays under the voices it accompanies.
LEVEL = {"music": 0.5, "effect": 0.8}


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
            fn = music.RECIPES.get(row.maker) or effects.RECIPES[row.maker]
            write_wav(wav, fn(a, rng_for(row.path)), level=float(a.get("level", LEVEL.get(row.kind, 0.8))))
        encode(wav, target, row.path)

"""Sounds: narration and short voices (espeak-ng), effects and music (numpy, sox), OGG via oggenc.

Every sound is set to the loudness of its role (EBU R128, gen.loudness) before it is encoded.
"""

import os
import re
import subprocess
import tempfile

from gen import effects, loudness, music
from gen.audio import RATE, duration, encode, rng_for, write_wav

NARRATION_MARGIN = 0.2     # seconds of quiet left before the next line starts or the screen moves on

# The narrator's pace in words per minute: a line with room in its wait is spoken as slowly
# as SLOWEST_RATE allows; one without goes only as fast as it must to end in time.
SLOWEST_RATE = 115
CALM_RATE = 135            # lines faster than this are the ones their waits hurry
FASTEST_RATE = 400

# The narrator: espeak-ng's Indonesian voice with a soft male variant, low and even.
NARRATOR = {"voice": "id+m7", "pitch": 45, "gap": 0}
# Breaths at the punctuation, in milliseconds at the calm pace (shorter when a line is hurried).
COMMA_PAUSE = 150
STOP_PAUSE = 300

# Loudness of each role (LUFS, integrated; a short effect by its loudest 400 ms): the voice on
# top, the effects beside it, the music well under it.
LOUDNESS = {"narration": -16.0, "voice": -17.0, "effect": -20.0, "short": -22.0,
            "song": -23.0, "bed": -29.0}
# True peak the encoded file may reach (dBFS); the limit checked is -1.
PEAK_TARGET = -1.1

# Warmth for every spoken sound, after espeak-ng: trim the quiet ends, resample, take the rumble
# and the buzz off, a little body at 200 Hz, a gentle 2:1 compressor above -30 dB, a small room.
WARMTH = ["gain", "-3",
          "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
          "highpass", "70", "bass", "3", "200", "equalizer", "3200", "1.5q", "-2", "lowpass", "7000",
          "compand", "0.01,0.2", "6:-70,-70,-30,-30,0,-15", "0", "-90", "0.005",
          "reverb", "10", "50", "30", "gain", "-n", "-6", "pad", "0.03", "0.05"]


def speak(text, wav, rate, voice="id", pitch=50, gap=0, markup=False):
    raw = wav + ".raw.wav"
    command = ["espeak-ng", "-v", voice, "-s", str(rate), "-p", str(pitch), "-g", str(gap), "-a", "120",
               "-w", raw]
    if markup:
        command.append("-m")
    subprocess.run(command + [text], check=True)
    subprocess.run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", wav] + WARMTH, check=True)
    os.remove(raw)


# How a reader says what the page writes short.
SPOKEN = {"SWT": "subhanahu wa ta'ala"}


def spoken(text):
    for short, full in SPOKEN.items():
        text = text.replace(short, full)
    return text


def with_pauses(text, rate):
    """The line as SSML with a breath after each comma and each full stop (or colon) inside it."""
    scale = min(1.0, CALM_RATE / rate)
    comma, stop = int(COMMA_PAUSE * scale), int(STOP_PAUSE * scale)
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    text = re.sub(r",\s*", f', <break time="{comma}ms"/> ', text)
    text = re.sub(r"([.:;!?])\s+(?=\S)", lambda m: f'{m.group(1)} <break time="{stop}ms"/> ', text)
    return f"<speak>{text}</speak>"


def fit_speech(say, wav, wait, slowest, fastest=FASTEST_RATE):
    """Speaks at the slowest rate from `slowest` up that ends in time: at least NARRATION_MARGIN
    seconds before its wait of `wait` seconds runs out. Returns that rate."""
    def fits(rate):
        say(rate)
        return duration(wav) <= wait - NARRATION_MARGIN

    if fits(slowest):
        return slowest
    lo, hi = slowest, fastest     # lo does not fit; find the first rate that does
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if fits(mid):
            hi = mid
        else:
            lo = mid
    fits(hi)
    return hi


def narrate(row, wav):
    text = spoken(row.description)
    voice = NARRATOR

    def say(rate):
        speak(with_pauses(text, rate), wav, rate, voice["voice"], voice["pitch"], voice["gap"], markup=True)
    return fit_speech(say, wav, float(row.args["wait"]), SLOWEST_RATE)


def say_voice(row, wav):
    a = row.args
    voice = "id+f3" if a.get("voice") == "f" else "id"
    rate = int(a.get("rate", 145))

    def say(r):
        speak(a["text"], wav, r, voice=voice, pitch=int(a.get("pitch", 50)))
    if "wait" in a:
        # a voice whose screen moves on after "wait" seconds must end before it does
        fit_speech(say, wav, float(a["wait"]), rate)
    else:
        say(rate)


def make(row, target):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "out.wav")
        if row.kind == "narration":
            narrate(row, wav)
        elif row.maker == "say":
            say_voice(row, wav)
        else:
            fn = music.RECIPES.get(row.maker) or effects.RECIPES[row.maker]
            write_wav(wav, fn(row.args, rng_for(row.path)))
        role = row.loudness_role
        if role == "effect" and duration(wav) < loudness.SHORT_SOUND:
            role = "short"
        # the encoder can overshoot the limiter's ceiling a little: lower it until it does not
        ceiling = loudness.PEAK_CEILING
        for _ in range(4):
            loudness.set_level(wav, LOUDNESS[role], ceiling)
            encode(wav, target, row.path)
            peak = loudness.measure(target).true_peak
            if peak <= PEAK_TARGET:
                break
            ceiling -= peak - PEAK_TARGET + 0.2

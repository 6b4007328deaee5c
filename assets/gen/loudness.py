"""Loudness of a sound file by EBU R128 (ffmpeg's ebur128 filter): the generator sets its
sounds with it and the pack's check measures them with it."""

import re
import subprocess
from dataclasses import dataclass

from gen import audio

# Sample peaks stay under this (dBFS), so that the encoded file's true peak stays under -1 dBFS.
PEAK_CEILING = -2.0

# Sounds shorter than this are too short for an integrated figure to mean much: their
# level is their loudest momentary figure (the 400 ms window) instead.
SHORT_SOUND = 0.5

_SUMMARY = re.compile(r"Summary:.*?I:\s*(-?[\d.]+|-inf) LUFS.*?Peak:\s*(-?[\d.]+|-inf) dBFS", re.S)
_MOMENTARY = re.compile(r"\bt:\s*([\d.]+)\s+TARGET:.*?\bM:\s*(-?[\d.]+|-inf|nan)")


@dataclass
class Loudness:
    integrated: float   # LUFS
    true_peak: float    # dBFS (dBTP)
    momentary_max: float  # LUFS, loudest 400 ms window
    seconds: float

    @property
    def level(self):
        """The figure a sound is set and checked by: integrated, or for a short sound its
        loudest momentary loudness."""
        return self.momentary_max if self.seconds < SHORT_SOUND else self.integrated


def _number(text):
    return float("-inf") if text in ("-inf", "nan") else float(text)


def _ebur128(path, pad):
    """ffmpeg's log of the ebur128 filter over the file, with `pad` seconds of silence
    before and after it."""
    chain = "ebur128=peak=true:framelog=verbose"
    if pad:
        ms = int(pad * 1000)
        chain = f"adelay={ms}:all=1,apad=pad_dur={pad}," + chain
    run = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-nostdin", "-v", "verbose", "-i", path,
                          "-filter_complex", chain, "-f", "null", "-"],
                         capture_output=True, text=True)
    # ffmpeg may set the graph up twice: the last summary is the real one
    summaries = _SUMMARY.findall(run.stderr)
    if run.returncode != 0 or not summaries:
        raise ValueError(f"ffmpeg cannot measure {path}: {' '.join(run.stderr.strip().splitlines()[-1:])}")
    momentary = max((_number(m) for _, m in _MOMENTARY.findall(run.stderr)), default=float("-inf"))
    integrated, peak = summaries[-1]
    return _number(integrated), _number(peak), momentary, _duration(run.stderr)


def measure(path):
    """EBU R128 figures of a WAV or OGG file. Raises ValueError when ffmpeg cannot read it."""
    integrated, peak, momentary, seconds = _ebur128(path, 0)
    if seconds < SHORT_SOUND:
        # the momentary window is 400 ms: silence around a short sound lets one window hold it whole
        _, _, momentary, _ = _ebur128(path, 0.4)
    return Loudness(integrated, peak, momentary, seconds)


_DURATION = re.compile(r"Duration:\s*(\d+):(\d+):([\d.]+)")


def _duration(log):
    found = _DURATION.search(log)
    if not found:
        return 0.0
    h, m, s = found.groups()
    return int(h) * 3600 + int(m) * 60 + float(s)


def set_level(wav, target, ceiling=PEAK_CEILING):
    """Scales the WAV file to `target` LUFS by its level (integrated, or loudest momentary for
    a short sound), its peaks held under `ceiling` dBFS by a limiter. A few rounds, since the
    limiter takes a little loudness away."""
    x = audio.fade_edges(audio.read_wav(wav))
    for _ in range(4):
        x = audio.limit(x, ceiling)
        audio.write_wav(wav, x, level=None)
        now = measure(wav).level
        if abs(now - target) <= 0.15 or now == float("-inf"):
            break
        x = x * 10 ** ((target - now) / 20)

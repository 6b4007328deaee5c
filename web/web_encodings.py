"""The web edition's own encodings of the book's assets: fewer bytes for a phone's network,
the same look and sound. The desktop program keeps the generated files as they are.

Painted backgrounds (JPEG) are encoded lossy at a quality that looks the same on a phone;
pictures with sharp edges and transparency (PNG) get a palette of their own colours when
it looks the same (every pixel within a few levels of the original, weighed by its
cover), else stay as they are, recompressed. With `webp`, both become WebP (lossy for the
backgrounds, lossless for the rest) under their own names: the program reads a picture by
its content, not its name. Sounds become mono Vorbis at a
bitrate fit for a phone's speaker. A file is kept as it was when its new encoding is not
smaller."""

import io
import subprocess
import tempfile
from pathlib import Path

import numpy as np
from PIL import Image

JPEG_QUALITY = 78
WEBP_LOSSY_QUALITY = 80
# Vorbis quality -1 at 22.05 kHz mono: about 28 kbit/s, plenty for speech and effects
# through a phone's speaker.
VORBIS_QUALITY = "-1"
VORBIS_RATE = "22050"
# A palette looks the same when colours, weighed by their alpha, move by less than this on
# average and by at most PALETTE_WORST in all but one pixel of a thousand (0-255 levels).
PALETTE_MEAN = 0.5
PALETTE_WORST = 6.0


def palette_if_same_look(image: Image.Image) -> Image.Image | None:
    """The picture with at most 256 colours (with alpha), or None when it would show."""
    rgba = image.convert("RGBA")
    try:
        quantized = rgba.quantize(256, method=Image.Quantize.LIBIMAGEQUANT,
                                  dither=Image.Dither.NONE)
    except (ValueError, OSError):
        return None
    a = np.asarray(rgba, dtype=np.float32)
    b = np.asarray(quantized.convert("RGBA"), dtype=np.float32)
    moved = np.concatenate([np.abs(a[..., :3] * a[..., 3:] - b[..., :3] * b[..., 3:]) / 255,
                            np.abs(a[..., 3:] - b[..., 3:])], axis=2)
    if moved.mean() > PALETTE_MEAN or np.percentile(moved, 99.9) > PALETTE_WORST:
        return None
    return quantized


def smallest_png(image: Image.Image, any_palette: bool = False) -> bytes:
    """The picture as the smaller of its palette PNG (when it looks the same, or always with
    `any_palette`: an icon, seen small) and itself."""
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    palette = (image.convert("RGBA").quantize(256, method=Image.Quantize.LIBIMAGEQUANT)
               if any_palette else palette_if_same_look(image))
    if palette is not None:
        small = io.BytesIO()
        palette.save(small, "PNG", optimize=True)
        if len(small.getvalue()) < len(out.getvalue()):
            return small.getvalue()
    return out.getvalue()


def encode_picture(data: bytes, name: str, webp: bool) -> bytes:
    image = Image.open(io.BytesIO(data))
    out = io.BytesIO()
    if name.endswith(".jpg"):
        image = image.convert("RGB")
        if webp:
            image.save(out, "WEBP", quality=WEBP_LOSSY_QUALITY, method=6)
        else:
            image.save(out, "JPEG", quality=JPEG_QUALITY, optimize=True)
    else:
        if webp:
            image = image.convert("RGBA") if "A" in image.getbands() or \
                "transparency" in image.info else image.convert("RGB")
            image.save(out, "WEBP", lossless=True, quality=100, method=6, exact=True)
        else:
            return smallest_png(image)
    return out.getvalue()


def encode_sound(data: bytes) -> bytes:
    with tempfile.TemporaryDirectory(prefix="pb-sound-") as folder:
        source = Path(folder) / "in.ogg"
        wave = Path(folder) / "mono.wav"
        target = Path(folder) / "out.ogg"
        source.write_bytes(data)
        subprocess.run(["sox", "-q", str(source), "-c", "1", "-r", VORBIS_RATE, str(wave)],
                       check=True)
        subprocess.run(["oggenc", "-Q", "-q", VORBIS_QUALITY, "-o", str(target), str(wave)],
                       check=True)
        return target.read_bytes()


def encode(path: str, data: bytes, webp: bool) -> bytes:
    """The web encoding of the asset file `path` (relative to the asset folder)."""
    if path.endswith((".png", ".jpg")):
        smaller = encode_picture(data, path, webp)
    elif path.endswith(".ogg"):
        smaller = encode_sound(data)
    else:
        return data
    return smaller if len(smaller) < len(data) else data

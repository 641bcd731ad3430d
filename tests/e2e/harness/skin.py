"""The skin's pictures as a test compares the screen with them."""

import subprocess
from pathlib import Path

SKIN = Path(__file__).resolve().parents[3] / "ui" / "skin"


def picture_rgb(name):
    """The picture's pixels as rows of '#rrggbb', decoded by ImageMagick."""
    path = SKIN / f"{name}.gif"
    size = subprocess.run(["identify", "-format", "%w %h", str(path)], check=True, capture_output=True,
                          text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", str(path), "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return [["#%02x%02x%02x" % tuple(raw[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(width)]
            for y in range(height)]

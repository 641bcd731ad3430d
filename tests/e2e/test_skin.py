#!/usr/bin/python3
"""The main window wears its skin: every pixel of the window that no control
covers is the background picture's, its last row cut off, and the window
carries the program's icon for its taskbar button.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402

SKIN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "skin")
ORIGIN = (192, 170)
CLIENT = (475, 236)

# Where the main window's image controls stand, in client pixels (x, y, w, h):
# they paint over the background there.
CONTROLS = [
    (0, 0, 19, 18), (440, 0, 20, 18), (456, 0, 20, 18),
    (16, 32, 129, 81), (168, 32, 129, 81), (320, 32, 129, 81), (16, 133, 129, 81),
    (188, 152, 73, 41), (275, 152, 73, 41), (363, 152, 73, 41),
]


def picture_rgb(name):
    """The picture's pixels as rows of '#rrggbb', decoded by ImageMagick."""
    path = os.path.join(SKIN, name + ".gif")
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return [["#%02x%02x%02x" % tuple(raw[3 * (y * width + x):3 * (y * width + x) + 3])
             for x in range(width)] for y in range(height)]


def covered(x, y):
    return any(cx <= x < cx + w and cy <= y < cy + h for cx, cy, w, h in CONTROLS)


class Skin(SessionTestCase):
    def test_the_main_window_shows_its_background_picture(self):
        app = self.session.launch()
        window = app.wait_window("Velmora")
        self.session.settle()
        picture = picture_rgb("Principal")
        self.assertEqual((len(picture[0]), len(picture)), (CLIENT[0], CLIENT[1] + 1),
                         "the background is one row taller than the window")
        shot = self.session.grab(ORIGIN[0], ORIGIN[1], CLIENT[0], CLIENT[1])
        wrong = [(x, y) for y in range(CLIENT[1]) for x in range(CLIENT[0])
                 if not covered(x, y) and shot.pixel(ORIGIN[0] + x, ORIGIN[1] + y).lower() != picture[y][x]]
        self.assertEqual(wrong[:10], [], f"{len(wrong)} pixels differ from the picture")
        # The landmarks a user sees first.
        self.assertEqual(shot.pixel(ORIGIN[0] + 200, ORIGIN[1]).lower(), "#395962")
        for row in (18, 19):
            self.assertEqual(shot.pixel(ORIGIN[0] + 200, ORIGIN[1] + row).lower(), "#00ccff")
        self.assertEqual(self.session.geometry(window).height, CLIENT[1])

    def test_the_main_window_carries_the_program_icon(self):
        app = self.session.launch()
        window = app.wait_window("Velmora")
        self.session.settle()
        out = self.session.display.run("xprop", "-id", str(window), "-f", "_NET_WM_ICON", "32c",
                                       "_NET_WM_ICON").decode()
        values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
        sizes, blues, i = [], 0, 0
        while i + 1 < len(values):  # width, height, then width * height ARGB pixels
            width, height = values[i], values[i + 1]
            pixels = values[i + 2:i + 2 + width * height]
            sizes.append((width, height))
            blues += pixels.count(0xFF0098FF)  # the icon's blue arrow, not Wine's default icon
            i += 2 + width * height
        self.assertIn((16, 16), sizes)
        self.assertIn((32, 32), sizes)
        self.assertGreater(blues, 0)


if __name__ == "__main__":
    main()

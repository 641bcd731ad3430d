#!/usr/bin/python3
"""A photo's colours as its file says them, under Wine, on both builds.

A Display P3 JPEG, an Adobe RGB JPEG and a 16-bit ProPhoto PNG, each with its
ICC profile and each made from one sRGB scene (a small nature photo), opened
with Velmora and answered Yes, become a GIF whose colours are the scene's: a
mean CIEDE2000 of at most 1.5 against the sRGB original. A program that reads
the stored values as sRGB is 3 to 13 off, and each picture's check says by how
much it missed.
"""

import os
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness import colour  # noqa: E402
from harness.prefix import user_name  # noqa: E402
from harness.program import Program  # noqa: E402

TITLE = "Velmora"
ORIGINAL = b"GIF89a el fondo que traia el Messenger"
DOCUMENTS = f"C:\\users\\{user_name()}\\Documents"
PHOTO = "/usr/share/backgrounds/mate/nature/FreshFlower.jpg"
SIZE = (256, 192)
# A GIF of these pictures rendered right is some 0.7 to 0.9 off the scene
# (the JPEG's loss and 256 colours); one of their stored values read as sRGB
# is 3 to 13 off.
BOUND = 1.5
# Each picture rendered with its profile is the scene again but for the
# JPEG's loss, some 0.6 at this size; a wrong profile is off by several.
OWN_BOUND = 1.0
KINDS = (colour.P3_JPEG, colour.ADOBE_JPEG, colour.PROPHOTO_PNG)


class TrueColours(SessionTestCase):
    builds = ("windows", "windows-x86")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        s = cls.session
        cls.folder = s.add_messenger("C:\\msn\\")
        pictures = s.documents()
        scene = pictures / "escena.png"
        subprocess.run([colour.CONVERT, PHOTO, "-resize", f"{SIZE[0]}x{SIZE[1]}!", f"PNG24:{scene}"], check=True)
        cls.scene = np.rint(colour.pixels(scene) * 255).astype(np.uint8)
        colour.check_ciede2000()
        cls.blind = {}
        for kind in KINDS:
            path = pictures / kind.name
            path.write_bytes(kind.make(cls.scene))
            # The pictures are what they claim before the program is judged by them.
            own = colour.mean_ciede2000(kind.rendered(path), cls.scene / 255.0)
            assert own < OWN_BOUND, f"{kind.label} rendered with its profile is {own:.2f} off its scene"
            cls.blind[kind.name] = colour.mean_ciede2000(colour.pixels(path), cls.scene / 255.0)

    def setUp(self):
        super().setUp()
        self.background = self.folder / "lvback.gif"
        self.background.write_bytes(ORIGINAL)

    def made_gif(self, name):
        """velmora.exe opened with a picture of Documents, its question answered Yes: the GIF it wrote."""
        s = self.session
        self.background.write_bytes(ORIGINAL)
        app = Program(s, args=[f"{DOCUMENTS}\\{name}"])
        box = app.other_window(TITLE, timeout=30)
        s.settle(0.3)
        s.key("y")
        app.program.wait_no_window(box)
        s.wait(lambda: self.background.read_bytes().startswith(b"GIF89a") and
               self.background.read_bytes() != ORIGINAL, 30, "the GIF in place of lvback.gif")
        app.wait_returned()
        s.end_programs()
        return colour.pixels(self.background)

    # Each picture its own check: until the decoders honour profiles, all
    # three fail, each with its figure.
    def test_a_photo_with_a_colour_profile_becomes_a_gif_of_the_scene_s_colours(self):
        for kind in KINDS:
            with self.subTest(picture=kind.label):
                gif = self.made_gif(kind.name)
                self.assertEqual(gif.shape, self.scene.shape, "the GIF is of the picture's size")
                off = colour.mean_ciede2000(gif, self.scene / 255.0)
                self.assertLessEqual(off, BOUND, f"{kind.label}: the GIF is {off:.2f} off the sRGB scene "
                                                 f"(mean CIEDE2000; its stored values read as sRGB are "
                                                 f"{self.blind[kind.name]:.2f} off)")


if __name__ == "__main__":
    main()

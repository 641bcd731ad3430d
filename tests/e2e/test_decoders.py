#!/usr/bin/python3
"""Pictures read by the program's own decoders, under Wine, on both builds.

A WebP with see-through parts, opened with Velmora, becomes a GIF of its size
that keeps them. A JPEG cut in half (an end marker added) and a 300-byte
JPEG whose header claims 7000 x 7000 are refused as damaged, with no
question before, lvback.gif stays byte for byte and the program goes on. Neither
conversion loads GDI+: the program's decoders are its own, the same on
every Windows.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.message_box import read_box  # noqa: E402
from harness.prefix import user_name  # noqa: E402
from harness.program import Program  # noqa: E402
from test_any_picture import convert, pixel, read_gif  # noqa: E402

TITLE = "Velmora"
ORIGINAL = b"GIF89a el fondo que traia el Messenger"
DOCUMENTS = f"C:\\users\\{user_name()}\\Documents"


def lying_jpeg():
    """A whole, tiny JPEG whose frame header says 7000 x 7000."""
    jpeg = bytearray(convert("-size", "16x16", "xc:gray", "-strip", "-quality", "50", "jpg:-"))
    sof = jpeg.index(b"\xff\xc0")
    jpeg[sof + 5:sof + 9] = (7000).to_bytes(2, "big") * 2
    return bytes(jpeg)


class Decoders(SessionTestCase):
    builds = ("windows", "windows-x86")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        s = cls.session
        cls.folder = s.add_messenger("C:\\msn\\")
        pictures = s.documents()
        # Left half see-through, right half green, lossless and lossy.
        for name, quality in (("transparente.webp", ["-define", "webp:lossless=true"]),
                              ("con-perdida.webp", ["-quality", "80", "-define", "webp:alpha-quality=100"])):
            convert("-size", "64x48", "xc:none", "-fill", "#00c000", "-draw", "rectangle 32,0 63,47", *quality,
                    f"webp:{pictures / name}")
        photo = convert("-size", "800x600", "gradient:navy-orange", "-attenuate", "0.4", "+noise", "Gaussian",
                        "-quality", "90", "jpg:-")
        (pictures / "mitad.jpg").write_bytes(photo[:len(photo) // 2] + b"\xff\xd9")
        lying = lying_jpeg()
        assert len(lying) < 400, len(lying)
        (pictures / "miente.jpg").write_bytes(lying)

    def setUp(self):
        super().setUp()
        self.background = self.folder / "lvback.gif"
        self.background.write_bytes(ORIGINAL)

    def open_with(self, name):
        """velmora.exe opened with a picture of Documents, its question answered Yes."""
        s = self.session
        app = Program(s, args=[f"{DOCUMENTS}\\{name}"])
        box = app.other_window(TITLE)
        s.settle(0.3)
        s.key("y")
        app.program.wait_no_window(box)
        return app

    def assert_no_gdiplus(self, app):
        maps = open(f"/proc/{app.program.pid}/maps").read().lower()
        self.assertIn("user32.dll", maps, "the program's modules are in its map")
        self.assertNotIn("gdiplus", maps, "GDI+ loaded")

    def test_a_webp_with_see_through_parts_becomes_a_gif_of_its_size_that_keeps_them(self):
        for name in ("transparente.webp", "con-perdida.webp"):
            with self.subTest(name=name):
                self.background.write_bytes(ORIGINAL)
                app = self.open_with(name)
                self.session.wait(lambda: self.background.read_bytes() != ORIGINAL, 30, "the GIF in place")
                kind, width, height, rgba = read_gif(self.background)
                self.assertEqual((kind, width, height), ("GIF", 64, 48))
                self.assertEqual(pixel(rgba, width, 5, 5)[3], 0, "see-through stays see-through")
                green = pixel(rgba, width, 50, 20)
                self.assertEqual(green[3], 255)
                self.assertLess(max(abs(green[0]), abs(green[1] - 0xc0), abs(green[2])), 8, green)
                app.wait_returned()
                self.assert_no_gdiplus(app)
                self.session.end_programs()

    def test_a_half_jpeg_and_a_lying_one_are_refused_and_the_picture_stays(self):
        s = self.session
        for name in ("mitad.jpg", "miente.jpg"):
            with self.subTest(name=name):
                # Decoded before anything is asked: the refusal is all there is.
                app = Program(s, args=[f"{DOCUMENTS}\\{name}"])
                box = app.other_window(TITLE, timeout=30)
                text, buttons = read_box(s)
                self.assertEqual(buttons, ["Aceptar"], text)
                self.assertIn("está dañada", text)
                s.settle(0.3)
                s.key("Return")
                app.program.wait_no_window(box)
                app.wait_returned()
                self.assertTrue(app.program.is_running())
                self.assertEqual(self.background.read_bytes(), ORIGINAL)
                self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["lvback.gif"])
                self.assert_no_gdiplus(app)
                s.end_programs()


if __name__ == "__main__":
    main()

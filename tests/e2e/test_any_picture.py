#!/usr/bin/python3
"""Any picture becomes the background, under Wine, through the real windows.

A JPEG photo whose camera was held upright, a PNG with see-through parts and
a BMP, chosen in the dialog, dropped or opened with, each become a GIF of the
picture's own size (they are small) in place of lvback.gif, which an independent reader
(ImageMagick) reads back: the photo upright, the see-through parts
transparent. A PNG cut short and a text file named .jpg are told and leave
lvback.gif byte for byte; a GIF is still copied as it is. The messenger's
own picture is kept before the first change. While a 48-megapixel photo is
made, before its question, the main window stays painted, shows the wait
cursor and takes no click.
"""

import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness import builds as only_on  # noqa: E402
from harness.assistant import AssistantBench  # noqa: E402
from harness.pictures import make_picture  # noqa: E402
from harness.cursor import cursor_shape  # noqa: E402
from harness.prefix import user_name  # noqa: E402
from harness.wine import time_factor  # noqa: E402
from harness.program import PANEL, Program, on_screen  # noqa: E402

TITLE = "Velmora"
DIALOG = "Open"
ORIGINAL = b"GIF89a el fondo que traia el Messenger"
DOCUMENTS = f"C:\\users\\{user_name()}\\Documents"


def convert(*args):
    return subprocess.run(["convert", *map(str, args)], check=True, capture_output=True).stdout


def with_orientation(jpeg, value):
    """The JPEG's bytes with an Exif block saying how the camera was held, right after its start."""
    tiff = b"MM" + struct.pack(">HIH", 42, 8, 1) + struct.pack(">HHIHH", 0x0112, 3, 1, value, 0) + b"\0" * 4
    exif = b"Exif\0\0" + tiff
    return jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(exif) + 2) + exif + jpeg[2:]


def read_gif(path):
    """(format, width, height, RGBA bytes) as ImageMagick reads the file."""
    info = convert(path, "-format", "%m %w %h\n", "info:").decode().split("\n")[0].split()
    return info[0], int(info[1]), int(info[2]), convert(path, "-depth", "8", "rgba:-")


def pixel(rgba, width, x, y):
    at = (y * width + x) * 4
    return tuple(rgba[at:at + 4])


class AnyPicture(SessionTestCase):
    builds = ("windows", "windows-x86")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        s = cls.session
        cls.folder = s.add_messenger("C:\\msn\\")
        cls.pictures = s.documents()
        # Stored as the sensor read it: 120 x 80, red on the left, blue on the
        # right; the camera was held upright (Exif 6: turn a quarter clockwise).
        stored = convert("-size", "60x80", "xc:red", "-size", "60x80", "xc:blue", "+append", "-quality", "95",
                         "jpg:-")
        (cls.pictures / "foto.jpg").write_bytes(with_orientation(stored, 6))
        # Left half see-through, right half green.
        convert("-size", "64x48", "xc:none", "-fill", "#00c000", "-draw", "rectangle 32,0 63,47",
                f"png32:{cls.pictures / 'transparente.png'}")
        convert("-size", "50x40", "gradient:yellow-purple", f"bmp3:{cls.pictures / 'dibujo.bmp'}")
        whole = (cls.pictures / "transparente.png").read_bytes()
        (cls.pictures / "cortada.png").write_bytes(whole[:len(whole) // 2])
        (cls.pictures / "texto.jpg").write_bytes("Esto no es una foto.\r\n".encode())
        make_picture(cls.pictures / "animada.gif", 30, 20)

    def setUp(self):
        super().setUp()
        self.background = self.folder / "lvback.gif"
        self.background.write_bytes(ORIGINAL)
        self.kept = self.session.documents() / "Velmora" / "Fondo original del Messenger.gif"
        self.kept.unlink(missing_ok=True)

    def wait_gif(self):
        self.session.wait(lambda: self.background.read_bytes().startswith(b"GIF89a") and
                          self.background.read_bytes() != ORIGINAL, 30, "a GIF in place of lvback.gif")
        return read_gif(self.background)

    def test_a_photo_chosen_in_the_dialog_becomes_an_upright_gif(self):
        s = self.session
        app = Program(s)
        app.run(app.CAMBIAR_FONDO)
        dialog = app.other_window(DIALOG)
        s.type("foto.jpg")
        s.key("Return")
        app.program.wait_no_window(dialog)
        kind, width, height, rgba = self.wait_gif()
        app.wait_returned(timeout=30)
        self.assertEqual((kind, width, height), ("GIF", 80, 120), "upright: a quarter turn clockwise")
        top, bottom = pixel(rgba, width, 40, 10), pixel(rgba, width, 40, 110)
        self.assertGreater(top[0], 200, f"red on top: {top}")
        self.assertGreater(bottom[2], 200, f"blue below: {bottom}")
        self.assertEqual(self.kept.read_bytes(), ORIGINAL, "the messenger's own picture, kept first")
        self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["lvback.gif"], "no file left beside it")
        self.assertEqual(app.program.windows(TITLE), [app.main_window], "nothing shown on success")

    def test_a_dropped_png_keeps_its_transparency_and_a_bmp_opened_with_becomes_a_gif(self):
        s = self.session
        bench = AssistantBench(s)
        bench.ask(f"soltar {DOCUMENTS}\\transparente.png")
        kind, width, height, rgba = self.wait_gif()
        self.assertEqual((kind, width, height), ("GIF", 64, 48))
        self.assertEqual(pixel(rgba, width, 5, 5)[3], 0, "see-through stays see-through")
        self.assertEqual(pixel(rgba, width, 50, 20), (0, 0xc0, 0, 255))
        s.end_programs()

        self.background.write_bytes(ORIGINAL)
        self.open_with("dibujo.bmp", "y")
        kind, width, height, rgba = self.wait_gif()
        self.assertEqual((kind, width, height), ("GIF", 50, 40))
        top, bottom = pixel(rgba, width, 25, 0), pixel(rgba, width, 25, 39)
        self.assertGreater(min(top[0], top[1]), 200, f"yellow on top: {top}")
        self.assertLess(bottom[1], 100, f"purple below: {bottom}")

    def open_with(self, name, answer):
        """Starts velmora.exe with a picture of Documents and answers the one box it shows."""
        s = self.session
        launched = s.launch(args=[f"{DOCUMENTS}\\{name}"])
        main_window = launched.wait_window(TITLE)
        box = launched.wait_window(TITLE, exclude={main_window})
        s.settle(0.3)
        s.key(answer)
        launched.wait_no_window(box)

    def test_what_cannot_be_decoded_is_told_and_a_gif_is_still_copied_as_it_is(self):
        s = self.session
        for name in ("cortada.png", "texto.jpg"):
            with self.subTest(name=name):
                self.open_with(name, "Return")  # the message, before any question
                self.assertEqual(self.background.read_bytes(), ORIGINAL)
                s.end_programs()
        gif = (self.pictures / "animada.gif").read_bytes()
        self.open_with("animada.gif", "y")
        s.wait(lambda: self.background.read_bytes() == gif, 10, "the GIF, byte for byte")

    # One build is enough: how long the work takes is not the point, only that
    # the windows live through it. The 32-bit build, which Wine runs through
    # qemu here, and the photo that keeps the decoder busiest for its size (48
    # megapixels of fine grain, progressive, which no scale spares a pass
    # over), so that the work outlasts the checks made meanwhile.
    @only_on("windows-x86")
    def test_while_a_48_megapixel_photo_is_made_the_windows_paint_and_take_no_input(self):
        if time_factor() == 1:
            # A kernel that runs i386 code itself converts the photo in about a
            # second, before the checks made meanwhile are done.
            self.skipTest("the i686 build runs natively here: the work is too short to watch")
        s = self.session
        photo = self.pictures / "enorme.jpg"
        convert("-size", "8000x6000", "gradient:navy-orange", "-attenuate", "0.6", "+noise", "Gaussian",
                "-interlace", "JPEG", "-quality", "92", photo)
        # The photo is made as soon as the main window shows, before its question.
        app = Program(s, args=[f"{DOCUMENTS}\\enorme.jpg"])
        s.move(*on_screen(PANEL[0] + 4, PANEL[1] + 4))
        s.settle(0.3)  # right after a move, Wine may show no pointer for a moment
        waiting = cursor_shape(s.display.name)
        g = s.geometry(app.main_window)
        painted = s.grab(g.x, g.y, g.width, g.height)
        self.assertTrue(app.is_waiting(), "the main window takes no input meanwhile")
        app.run(app.VER_FONDO_ACTUAL)
        # Another window over it and away again: it is whole again.
        cover = subprocess.Popen(["xmessage", "-geometry", f"{g.width}x{g.height}+{g.x}+{g.y}", "tapa"],
                                 env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        s.settle(0.5)
        cover.kill()
        cover.wait()
        s.settle(0.5)
        self.assertEqual(app.program.windows(TITLE), [app.main_window], "still at work: no question yet")
        again = s.grab(g.x, g.y, g.width, g.height)
        self.assertEqual(again._rgb, painted._rgb, "still painted while the work goes on")
        self.assertEqual(app.program.windows("Imagen de fondo"), [], "the click during the work did nothing")
        box = app.other_window(TITLE, timeout=120)
        s.settle(0.3)
        s.move(*on_screen(*PANEL))
        s.settle(0.3)
        arrow = cursor_shape(s.display.name)
        self.assertNotEqual(arrow, waiting, "the wait cursor over the main window while at work")
        self.assertEqual(self.background.read_bytes(), ORIGINAL, "nothing written before the answer")
        s.key("y")
        app.program.wait_no_window(box)
        kind, width, height, _ = self.wait_gif()
        self.assertEqual((kind, width, height), ("GIF", 1024, 768), "fitted to 1024 x 1024")
        app.wait_returned()
        s.move(*on_screen(*PANEL))
        s.settle(0.3)
        self.assertEqual(cursor_shape(s.display.name), arrow, "the arrow again once done")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""A photo becomes a background that fits, under Wine, through the real windows.

A 4000 x 3000 phone photo whose camera was held upright becomes a 768 x 1024
upright GIF, which "Ver fondo actual" then shows whole at that size; nothing
is written beside lvback.gif while the question is up. A 3000 x 2000 GIF put
in the messenger's folder by hand shows; one too large to show gets the
viewer's message, not "no picture". A read-only lvback.gif is told within a
second when a 24-megapixel photo is chosen. A request to end the session
while a photo is made (before its question) is refused and the change
finishes once the user says yes; a session forced
to end meanwhile (the program ended half-way) leaves lvback.gif whole, and
the next start leaves no copy beside it.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.pictures import make_picture  # noqa: E402
from harness.prefix import user_name  # noqa: E402
from harness.program import Program  # noqa: E402
from test_any_picture import convert, read_gif, pixel, with_orientation  # noqa: E402

TITLE = "Velmora"
DIALOG = "Open"
VIEWER = "Imagen de fondo"
ERROR = "Error"
ORIGINAL = b"GIF89a el fondo que traia el Messenger"
DOCUMENTS = f"C:\\users\\{user_name()}\\Documents"


def channels(colour):
    """'#rrggbb' as (r, g, b)."""
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def is_red(colour):
    r, g, b = channels(colour)
    return r > 200 and g < 60 and b < 60


def is_blue(colour):
    r, g, b = channels(colour)
    return b > 200 and r < 60 and g < 60


class FittedPhoto(SessionTestCase):
    builds = ("windows", "windows-x86")
    # The viewer of a 768 x 1024 picture, at its place near the top left, whole on the screen.
    screen = "1280x1100x24"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        s = cls.session
        cls.folder = s.add_messenger("C:\\msn\\")
        cls.pictures = s.documents()
        # As the phone's sensor stored it, lying on its side: red on the left
        # half, blue on the right; held upright (Exif 6, a quarter turn clockwise).
        stored = convert("-size", "2000x3000", "xc:#ff0000", "-size", "2000x3000", "xc:#0000ff", "+append",
                         "-quality", "92", "jpg:-")
        (cls.pictures / "movil.jpg").write_bytes(with_orientation(stored, 6))
        convert("-size", "6000x4000", "gradient:navy-orange", "-quality", "85", cls.pictures / "grande.jpg")
        # The photo that keeps the decoder busiest for its size: 48 megapixels
        # of fine grain, progressive, which no scale spares a pass over.
        convert("-size", "8000x6000", "gradient:navy-orange", "-attenuate", "0.6", "+noise", "Gaussian",
                "-interlace", "JPEG", "-quality", "92", cls.pictures / "pesada.jpg")

    def setUp(self):
        super().setUp()
        self.background = self.folder / "lvback.gif"
        if self.background.exists():
            self.background.chmod(0o644)
        self.background.write_bytes(ORIGINAL)
        for leftover in self.folder.iterdir():
            if leftover.name != "lvback.gif":
                leftover.unlink()

    def folder_files(self):
        return sorted(p.name for p in self.folder.iterdir())

    def wait_gif(self, timeout=60):
        self.session.wait(lambda: self.background.read_bytes().startswith(b"GIF89a") and
                          self.background.read_bytes() != ORIGINAL, timeout, "a GIF in place of lvback.gif")
        return read_gif(self.background)

    def asked(self, photo):
        """velmora.exe opened with a photo of Documents; the program and its question."""
        app = Program(self.session, args=[f"{DOCUMENTS}\\{photo}"])
        box = app.other_window(TITLE)
        self.session.settle(0.3)
        return app, box

    def test_a_phone_photo_becomes_an_upright_gif_that_fits_and_shows_whole(self):
        s = self.session
        app, box = self.asked("movil.jpg")
        self.assertEqual(self.folder_files(), ["lvback.gif"], "nothing beside the picture while asked")
        s.key("y")
        app.program.wait_no_window(box)
        kind, width, height, rgba = self.wait_gif()
        app.wait_returned(timeout=30)
        self.assertEqual((kind, width, height), ("GIF", 768, 1024), "upright, fitted to 1024 x 1024")
        for x in (0, 384, 767):
            self.assertGreater(pixel(rgba, width, x, 10)[0], 200, f"red on top at x {x}")
            self.assertGreater(pixel(rgba, width, x, 1013)[2], 200, f"blue below at x {x}")
        self.assertEqual(self.folder_files(), ["lvback.gif"], "no file left beside it")

        app.run(Program.VER_FONDO_ACTUAL)
        viewer = app.other_window(VIEWER)
        s.settle(0.5)
        self.assertIsNone(self.shows_whole(viewer, 768, 1024))

    def shows_whole(self, viewer, width, height):
        """None when the viewer's client area is the red-over-blue picture, width x height, else what is wrong."""
        s = self.session
        g = s.geometry(viewer)
        shot = s.grab(g.x, g.y, g.width, g.height)
        corner = next(((x, y) for y in range(g.y, g.y + 64) for x in range(g.x, g.x + 64)
                       if is_red(shot.pixel(x, y))), None)
        if corner is None:
            return f"no picture in the corner of the viewer {g}"
        left, top = corner
        right, bottom = left + width - 1, top + height - 1
        frame = left - g.x
        if (g.x + g.width - 1 - right, g.y + g.height - 1 - bottom) != (frame, frame):
            return f"the viewer {g} is not a frame around {width} x {height} at {left},{top}"
        inside = [is_red(shot.pixel(right, top)), is_blue(shot.pixel(left, bottom)),
                  is_blue(shot.pixel(right, bottom))]
        outside = [is_red(shot.pixel(right + 1, top)), is_blue(shot.pixel(left, bottom + 1))]
        if inside != [True] * 3 or outside != [False] * 2:
            return f"the picture is not {width} x {height} at {left},{top}: inside {inside}, outside {outside}"
        return None

    def test_a_large_gif_put_in_by_hand_shows_and_one_too_large_is_told_so(self):
        s = self.session
        make_picture(self.background, 3000, 2000)
        app = Program(s)
        app.run(Program.VER_FONDO_ACTUAL)
        viewer = app.other_window(VIEWER)
        g = s.geometry(viewer)
        self.assertGreater(g.width, 3000)
        self.assertGreater(g.height, 2000)
        s.key("Escape")
        app.program.wait_no_window(viewer)
        app.wait_returned()

        make_picture(self.background, 5000, 4000)
        app.run(Program.VER_FONDO_ACTUAL)
        box = app.other_window(ERROR)
        self.assertEqual(app.program.windows(VIEWER), [])
        s.key("Return")
        app.program.wait_no_window(box)
        app.wait_returned()

    def test_a_read_only_picture_is_told_before_a_24_megapixel_photo_is_read(self):
        s = self.session
        self.background.chmod(0o444)  # how Wine keeps the read-only attribute
        self.addCleanup(self.background.chmod, 0o644)
        app = Program(s)
        app.run(Program.CAMBIAR_FONDO)
        dialog = app.other_window(DIALOG)
        s.settle(0.3)
        s.type(f"{DOCUMENTS}\\grande.jpg")
        s.key("Return")
        started = time.monotonic()
        app.program.wait_no_window(dialog)
        box = app.other_window(TITLE)
        took = time.monotonic() - started
        print(f"read-only lvback.gif told {took:.2f} s after the choice", file=sys.stderr)
        self.assertLess(took, 1.0 * s.time_factor)
        s.key("Return")
        app.program.wait_no_window(box)
        app.wait_returned()
        self.assertEqual(self.background.read_bytes(), ORIGINAL)

    def end_session(self, *flags):
        """Wine's wineboot asks every program whether the session may end; its exit status."""
        s = self.session
        return subprocess.run(s._wine.command("wineboot", "--end-session", *flags), env=s.env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=60 * s.time_factor).returncode

    def making(self, photo):
        """velmora.exe opened with a photo of Documents, as soon as its main window shows: the photo is
        being made into its GIF, before anything is asked."""
        program = self.session.launch(args=[f"{DOCUMENTS}\\{photo}"])
        main_window = program.wait_window(TITLE)
        return program, main_window

    def test_the_session_waits_for_a_photo_being_made_and_a_forced_end_leaves_the_picture_whole(self):
        s = self.session
        program, main_window = self.making("pesada.jpg")
        self.assertNotEqual(self.end_session(), 0, "the end of the session refused")
        box = program.wait_window(TITLE, exclude={main_window}, timeout=60 * s.time_factor)
        self.assertEqual(self.background.read_bytes(), ORIGINAL, "nothing written before the answer")
        s.settle(0.3)
        s.key("y")
        program.wait_no_window(box)
        kind, width, height, _ = self.wait_gif()
        self.assertEqual((kind, width, height), ("GIF", 1024, 768))
        self.assertTrue(program.is_running())
        program.kill()

        self.background.write_bytes(ORIGINAL)
        program, _ = self.making("pesada.jpg")
        # Forced, the session tells every program it ends now, and Windows then
        # ends each, wherever its work is: here, by the test.
        self.end_session("--force")
        program.kill()
        self.assertEqual(self.background.read_bytes(), ORIGINAL)
        self.assertEqual(self.folder_files(), ["lvback.gif"])

        # What a write killed half-way would have left goes at the next start.
        (self.folder / "lvback.gif.velmora-tmp").write_bytes(b"GIF89a a medias")
        Program(s)
        s.wait(lambda: self.folder_files() == ["lvback.gif"], 5, "the copy left beside the picture to go")


if __name__ == "__main__":
    main()

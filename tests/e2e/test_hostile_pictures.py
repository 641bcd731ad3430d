#!/usr/bin/python3
"""Bad background pictures under Wine, reached the way a user reaches them.

Whatever lvback.gif holds (a huge file, a truncated GIF, text, a GIF that
claims an enormous size or has no colours at all), "Ver fondo actual" says
"No tienes ninguna imagen de fondo" and the program carries on: the main
window takes input again, and a good picture shows right after.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.pictures import fit_problem, image_descriptor, make_picture  # noqa: E402
from harness.program import Program  # noqa: E402

VIEWER = "Imagen de fondo"
NO_PICTURE = "Error"


def without_colour_table(gif):
    """The same GIF with its global colour table taken out: well formed, but colourless."""
    packed = gif[10]
    table = 3 * (2 << (packed & 7))
    return gif[:10] + bytes([packed & 0x70]) + gif[11:13] + gif[13 + table:]


def claiming(gif, width, height):
    """The same GIF with its screen and its image claiming another size."""
    data = bytearray(gif)
    data[6:10] = struct.pack("<HH", width, height)
    image = image_descriptor(gif)
    data[image + 5:image + 9] = struct.pack("<HH", width, height)
    return bytes(data)


class HostilePictures(SessionTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.background = cls.session.add_messenger("C:\\msn\\") / "lvback.gif"

    def test_every_bad_file_gets_the_no_picture_message_and_the_program_goes_on(self):
        s = self.session
        make_picture(self.background, 16, 12)
        good = self.background.read_bytes()
        cases = {
            "huge": good + b"\0" * (65 * 1024 * 1024),
            "truncated": good[: len(good) // 2],
            "not a picture": "Esto no es una imagen, aunque se llame lvback.gif.\r\n".encode(),
            "hostile sizes": claiming(good, 65535, 65535),
            "no colour table": without_colour_table(good),
        }
        app = Program(s)
        for what, data in cases.items():
            with self.subTest(lvback=what):
                self.background.write_bytes(data)
                app.run(Program.VER_FONDO_ACTUAL)
                box = app.other_window(NO_PICTURE)
                s.key("Return")
                app.program.wait_no_window(box)
                app.wait_returned()
                self.assertTrue(app.program.is_running())
                self.assertEqual(app.program.windows(VIEWER), [], "the viewer stays hidden")
        # The same run shows a good picture at once, in the viewer kept hidden.
        self.background.write_bytes(good)
        app.run(Program.VER_FONDO_ACTUAL)
        viewer = app.other_window(VIEWER)
        s.wait(lambda: fit_problem(s, viewer, 16, 12) is None, 3, "the viewer to fit the picture")


if __name__ == "__main__":
    main()

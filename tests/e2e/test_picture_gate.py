#!/usr/bin/python3
"""The one picture gate under Wine, on every way a file reaches the program.

A text file, a program or COM1 typed in the open-file dialog gets a message
and leaves lvback.gif byte for byte; velmora.exe started with a device
(COM1), a named pipe or a Unix pipe nobody writes to gets a message and its
main window goes on answering, and one with a path of thousands of
characters a message the screen holds; a GIF of 300 000 one-pixel frames as
lvback.gif gets "Ver fondo actual"'s no-picture message at once, and a GIF
at every bound of the gate shows. Both take well under a second on a quiet
machine (the times are printed); the tests allow a loaded one a few seconds,
still far from the many seconds such files took before the gate bounded them.
"""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.pictures import fit_problem, make_picture  # noqa: E402
from harness.prefix import user_name  # noqa: E402
from harness.program import Program  # noqa: E402

TITLE = "Velmora"
DIALOG = "Open"
VIEWER = "Imagen de fondo"
NO_PICTURE = "Error"
ORIGINAL = b"GIF89a el fondo que traia el Messenger"
DOCUMENTS = f"C:\\users\\{user_name()}\\Documents"


def gif_of_frames(frames, width=1, height=1, controls=1):
    """A GIF of frames full-size frames, each pixel its own code (the decoder's heaviest work a
    byte), each frame after as many graphic control extensions as controls."""
    codes = bytearray()
    left = width * height
    while left:
        run = min(100, left)  # a clear code before the table would grow past eight bits
        codes += b"\x80" + b"\x01" * run
        left -= run
    codes += b"\x81"
    data = bytearray([7])
    for at in range(0, len(codes), 255):
        chunk = codes[at:at + 255]
        data += bytes([len(chunk)]) + chunk
    frame = (b"\x21\xF9\x04\x00\x00\x00\x00\x00" * controls + b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
             + bytes(data) + b"\x00")
    head = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF6, 0, 0) + bytes(range(128)) * 3
    return head + frame * frames + b"\x3B"


class TheDialogsChoice(SessionTestCase):
    builds = ("windows", "windows-x86")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = cls.session.add_messenger("C:\\msn\\")
        cls.background = cls.folder / "lvback.gif"
        (cls.session.documents() / "notas.txt").write_text("Esto es una nota, no una imagen.\r\n")

    def test_a_typed_file_that_is_no_gif_is_told_and_the_picture_stays(self):
        s = self.session
        app = Program(s)
        for typed in [f"{DOCUMENTS}\\notas.txt", "C:\\windows\\notepad.exe", "COM1"]:
            with self.subTest(typed=typed):
                self.background.write_bytes(ORIGINAL)
                app.run(Program.CAMBIAR_FONDO)
                dialog = app.other_window(DIALOG)
                s.settle(0.3)
                s.type(typed)
                s.key("Return")
                app.program.wait_no_window(dialog)
                box = app.other_window(TITLE)
                s.key("Return")
                app.program.wait_no_window(box)
                app.wait_returned()
                self.assertEqual(self.background.read_bytes(), ORIGINAL)
                self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["lvback.gif"])



class HandedDevices(SessionTestCase):
    builds = ("windows", "windows-x86")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = cls.session.add_messenger("C:\\msn\\")
        cls.background = cls.folder / "lvback.gif"

    def test_a_device_or_a_pipe_handed_over_is_told_and_the_program_answers(self):
        s = self.session
        # A Unix pipe nobody writes to, which Wine shows as a file without attributes.
        fifo = s.host_path("C:\\tuberia.gif")
        os.mkfifo(fifo)
        self.addCleanup(fifo.unlink)
        for handed in ["COM1", "\\\\.\\pipe\\velmora-nadie-escribe", "C:\\tuberia.gif"]:
            with self.subTest(handed=handed):
                self.background.write_bytes(ORIGINAL)
                app = Program(s, args=[handed])
                box = app.other_window(TITLE)
                s.settle(0.3)
                s.key("Return")
                app.program.wait_no_window(box)
                app.wait_returned()
                self.assertTrue(app.program.is_running())
                self.assertEqual(self.background.read_bytes(), ORIGINAL)
                self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["lvback.gif"])
                app.program.kill()


    def test_a_path_of_thousands_of_characters_is_told_in_a_box_the_screen_holds(self):
        s = self.session
        handed = "C:\\" + "carpeta-de-fotos\\" * 200 + "foto.gif"
        app = Program(s, args=[handed])
        box = app.other_window(TITLE)
        self.assertLess(s.geometry(box).width, 1024 // 2)
        s.settle(0.3)
        s.key("Return")
        app.program.wait_no_window(box)
        app.wait_returned()
        app.program.kill()


# Well over a second on a quiet machine, well under the 8.7 s that 300 000
# frames took to decode before the gate refused them.
SLOW = 4.0


class ManyFrames(SessionTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.background = cls.session.add_messenger("C:\\msn\\") / "lvback.gif"

    def time_until(self, app, title):
        started = time.monotonic()
        app.run(Program.VER_FONDO_ACTUAL)
        window = app.program.wait_window(title, exclude={app.main_window})
        return time.monotonic() - started, window

    def test_300000_frames_get_the_no_picture_message_at_once(self):
        s = self.session
        self.background.write_bytes(gif_of_frames(300_000))
        app = Program(s)
        took, box = self.time_until(app, NO_PICTURE)
        print(f"300 000 frames of one pixel: the no-picture message after {took:.2f} s", file=sys.stderr)
        self.assertLess(took, SLOW)
        s.key("Return")
        app.program.wait_no_window(box)
        app.wait_returned()

    def test_a_gif_at_every_bound_shows(self):
        s = self.session
        cases = {
            "4096 frames of one pixel, four extension blocks before each": gif_of_frames(4096, controls=4),
            "2048 x 2048, two full frames": gif_of_frames(2, 2048, 2048),
            "2896 x 2896, one frame": gif_of_frames(1, 2896, 2896),
            "eight frames of 1024 x 1024": gif_of_frames(8, 1024, 1024),
        }
        app = Program(s)
        for what, data in cases.items():
            with self.subTest(gif=what):
                self.background.write_bytes(data)
                took, viewer = self.time_until(app, VIEWER)
                print(f"{what}: the viewer after {took:.2f} s", file=sys.stderr)
                self.assertLess(took, SLOW)
                s.key("Escape")
                app.program.wait_no_window(viewer)
                app.wait_returned()


class AFolderWithoutItsBackslash(SessionTestCase):
    def test_view_and_change_use_the_picture_in_that_folder(self):
        s = self.session
        folder = s.add_messenger("C:\\msn")
        background = folder / "lvback.gif"
        make_picture(background, 16, 12)
        chosen = s.host_path("C:\\fotos\\nuevo.gif")
        chosen.parent.mkdir(exist_ok=True)
        make_picture(chosen, 24, 16)
        app = Program(s)

        app.run(Program.VER_FONDO_ACTUAL)
        viewer = app.other_window(VIEWER)
        s.wait(lambda: fit_problem(s, viewer, 16, 12) is None, 3, "the viewer to show C:\\msn\\lvback.gif")
        s.key("Escape")
        app.program.wait_no_window(viewer)
        app.wait_returned()

        app.run(Program.CAMBIAR_FONDO)
        dialog = app.other_window(DIALOG)
        s.settle(0.3)
        s.type("C:\\fotos\\nuevo.gif")
        s.key("Return")
        app.program.wait_no_window(dialog)
        s.wait(lambda: background.read_bytes() == chosen.read_bytes(), 5, "nuevo.gif in place of C:\\msn\\lvback.gif")
        app.wait_returned()
        self.assertFalse(s.host_path("C:\\msnlvback.gif").exists())
        self.assertEqual(app.program.windows(NO_PICTURE), [])


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Pictures handed to the program from outside, under Wine.

A GIF dropped on the main window (posted as the system posts a drop) and
velmora.exe started with a GIF each put exactly the file's bytes in place of
lvback.gif; a second copy started with a file hands it to the one running and
ends; a file declined leaves nothing beside the picture. The first replacement
keeps the messenger's own picture, byte for byte, in Documents\\Velmora; a
later one leaves that copy alone, and what a kill left of it goes at the
next start.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.assistant import AssistantBench  # noqa: E402
from harness.pictures import make_picture  # noqa: E402

TITLE = "Velmora"
ORIGINAL = b"GIF89a el fondo que traia el Messenger"


class HandedFiles(SessionTestCase):
    builds = ("windows", "windows-x86")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = cls.session.add_messenger("C:\\msn\\")
        cls.pictures = cls.session.host_path("C:\\fotos")
        cls.pictures.mkdir(exist_ok=True)
        make_picture(cls.pictures / "uno.gif", 40, 30)
        make_picture(cls.pictures / "dos.gif", 24, 16)

    def setUp(self):
        super().setUp()
        self.background = self.folder / "lvback.gif"
        self.background.write_bytes(ORIGINAL)
        self.kept = self.session.documents() / "Velmora" / "Fondo original del Messenger.gif"
        self.kept.unlink(missing_ok=True)

    def wait_background(self, name):
        expected = (self.pictures / name).read_bytes()
        self.session.wait(lambda: self.background.read_bytes() == expected, 5, f"{name} in place of lvback.gif")

    def test_a_dropped_gif_replaces_the_background_and_the_original_is_kept_once(self):
        bench = AssistantBench(self.session)
        bench.ask("soltar C:\\fotos\\uno.gif")
        self.wait_background("uno.gif")
        self.assertEqual(self.kept.read_bytes(), ORIGINAL)
        bench.ask("soltar C:\\fotos\\dos.gif")
        self.wait_background("dos.gif")
        self.assertEqual(self.kept.read_bytes(), ORIGINAL, "the kept copy is never touched again")

    def test_a_dropped_file_that_is_no_gif_is_told_and_changes_nothing(self):
        s = self.session
        (self.pictures / "nota.gif").write_bytes(b"esto no es una imagen")
        bench = AssistantBench(s)
        bench.ask("soltar C:\\fotos\\nota.gif")
        box = bench.program.wait_window(TITLE, exclude={bench.main_window})
        s.key("Return")
        bench.program.wait_no_window(box)
        self.assertEqual(self.background.read_bytes(), ORIGINAL)
        self.assertFalse(self.kept.exists())

    def test_open_with_asks_then_replaces_and_a_second_copy_hands_its_file_over(self):
        s = self.session
        first = s.launch(args=["C:\\fotos\\uno.gif"])
        main_window = first.wait_window(TITLE)
        box = first.wait_window(TITLE, exclude={main_window})
        s.settle(0.3)
        s.key("y")
        first.wait_no_window(box)
        self.wait_background("uno.gif")
        self.assertEqual(self.kept.read_bytes(), ORIGINAL)

        second = s.launch(args=["C:\\fotos\\dos.gif"])
        second.wait_exit()
        self.assertEqual(second.returncode, 0)
        box = first.wait_window(TITLE, exclude={main_window})
        s.settle(0.3)
        s.key("y")
        first.wait_no_window(box)
        self.wait_background("dos.gif")
        self.assertEqual(len(first.windows(TITLE)), 1, "one main window")
        self.assertEqual(self.kept.read_bytes(), ORIGINAL)

        # Decided before the question; answered no, nothing is written.
        third = s.launch(args=["C:\\fotos\\uno.gif"])
        third.wait_exit()
        box = first.wait_window(TITLE, exclude={main_window})
        s.settle(0.3)
        s.key("n")
        first.wait_no_window(box)
        s.settle(0.3)
        self.assertEqual(self.background.read_bytes(), (self.pictures / "dos.gif").read_bytes())
        self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["lvback.gif"], "no copy left beside it")

    def test_what_a_kill_left_beside_the_kept_copy_goes_once_started(self):
        # A kill while the messenger's own picture was being kept leaves its
        # partial copy in the documents; the next start removes it once idle.
        folder = self.kept.parent
        folder.mkdir(parents=True, exist_ok=True)
        leftover = folder / (self.kept.name + ".velmora-tmp")
        leftover.write_bytes(ORIGINAL[:10])
        program = self.session.launch()
        program.wait_window(TITLE)
        self.session.wait(lambda: not leftover.exists(), 5, "the leftover in the documents to go")
        self.assertFalse(self.kept.exists())


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Where features meet, under Wine, through the real windows.

A second start with a picture while the open-file dialog is up shows nothing
over the dialog, and the main window takes no click until the dialog closes;
then the picture is offered. Twenty starts with a file at once leave one
program with one main window. When the messenger's own picture cannot be kept
(Documents\\Velmora is a file), the user is asked: No leaves lvback.gif byte
for byte, Yes changes it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, WaitTimeout, builds, main  # noqa: E402
from harness.pictures import make_picture  # noqa: E402
from harness.program import Program  # noqa: E402

TITLE = "Velmora"
DIALOG = "Open"
ORIGINAL = b"GIF89a el fondo que traia el Messenger"


class FeaturesMeet(SessionTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = cls.session.add_messenger("C:\\msn\\")
        cls.pictures = cls.session.host_path("C:\\fotos")
        cls.pictures.mkdir(exist_ok=True)
        make_picture(cls.pictures / "uno.gif", 40, 30)

    def setUp(self):
        super().setUp()
        self.background = self.folder / "lvback.gif"
        self.background.write_bytes(ORIGINAL)
        self.kept_folder = self.session.documents() / "Velmora"
        if self.kept_folder.is_file():
            self.kept_folder.unlink()
        self.kept_folder.mkdir(exist_ok=True)
        (self.kept_folder / "Fondo original del Messenger.gif").write_bytes(ORIGINAL)

    def wait_background(self, expected):
        self.session.wait(lambda: self.background.read_bytes() == expected, 5, "lvback.gif to change")

    def answer(self, program, key, exclude):
        """Waits for a question of the program's and answers it with a key; returns the question."""
        box = program.wait_window(TITLE, exclude=exclude)
        self.press_on(program, box, key)
        return box

    def press_on(self, program, box, key):
        """Answers the question with a key. Under load Wine may hand the
        keyboard to the main window a moment after the question shows; a
        click on the question's icon gives it back, as a user's would, and
        the key is pressed again while the question stays."""
        s = self.session
        for attempt in range(3):
            s.settle(0.3)
            g = s.geometry(box)
            s.click(g.x + 30, g.y + g.height // 2)
            s.settle(0.2)
            s.key(key)
            try:
                program.wait_no_window(box)
                return
            except WaitTimeout:
                if attempt == 2:
                    raise

    # The claim, the wait and the hand-over are the system's objects and
    # messages: the 32-bit build proves them too.
    @builds("windows", "windows-x86")
    def test_a_second_start_during_the_dialog_waits_for_the_dialog_to_close(self):
        s = self.session
        velmora = Program(s)
        velmora.run(Program.CAMBIAR_FONDO)
        dialog = velmora.other_window(DIALOG)

        second = s.launch(args=["C:\\fotos\\uno.gif"])
        self.assertEqual(second.wait_exit(timeout=20), 0, "the second start hands its file over")
        s.settle(1.0)
        self.assertEqual(velmora.program.windows(TITLE), [velmora.main_window], "no question over the dialog")
        self.assertTrue(velmora.is_waiting(), "the main window takes no input under the dialog")
        velmora.run(Program.CAMBIAR_FONDO)
        s.settle(0.5)
        self.assertEqual(velmora.program.windows(DIALOG), [dialog], "no second dialog")

        s.key("Escape")
        velmora.program.wait_no_window(dialog)
        self.answer(velmora.program, "y", exclude={velmora.main_window})
        self.wait_background((self.pictures / "uno.gif").read_bytes())
        velmora.wait_returned()

    def test_twenty_starts_with_a_file_at_once_give_one_main_window(self):
        s = self.session
        starts = [s.launch(args=["C:\\fotos\\uno.gif"]) for _ in range(20)]
        s.wait(lambda: sum(p.is_running() for p in starts) <= 1, 120, "all starts but one to end")
        running = [p for p in starts if p.is_running()]
        self.assertEqual(len(running), 1)
        self.assertEqual([p.returncode for p in starts if p not in running], [0] * 19)
        velmora = running[0]
        main_window = velmora.wait_window(TITLE)
        # Each file handed over is asked about in turn, never two at once.
        asked = set()
        while True:
            try:
                box = velmora.wait_window(TITLE, timeout=3, exclude={main_window})
            except Exception:
                break
            self.assertEqual(len(velmora.windows(TITLE)), 2, "one main window and one question")
            self.press_on(velmora, box, "n")
            asked.add(box)
        self.assertTrue(asked, "the file was offered")
        self.assertEqual(velmora.windows(TITLE), [main_window])
        self.assertEqual(self.background.read_bytes(), ORIGINAL)

    def test_when_the_original_cannot_be_kept_the_user_decides(self):
        s = self.session
        for name in os.listdir(self.kept_folder):
            (self.kept_folder / name).unlink()
        self.kept_folder.rmdir()
        self.kept_folder.write_bytes(b"un archivo donde iria la carpeta")
        for key, expected in (("n", ORIGINAL), ("y", (self.pictures / "uno.gif").read_bytes())):
            velmora = s.launch(args=["C:\\fotos\\uno.gif"])
            main_window = velmora.wait_window(TITLE)
            offer = self.answer(velmora, "y", exclude={main_window})
            self.answer(velmora, key, exclude={main_window, offer})
            s.settle(0.5)
            self.assertEqual(self.background.read_bytes(), expected, f"after {key!r}")
            self.assertTrue(self.kept_folder.is_file(), "the user's file is left alone")
            s.end_programs()


if __name__ == "__main__":
    main()

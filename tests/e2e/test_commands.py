#!/usr/bin/python3
"""The background commands under Wine, run from the main window's tiles and its menu.

Without the messenger, the view and the change say so and send the browser to
the product's site. With it, the view shows lvback.gif in a viewer of exactly
the picture's size (or says there is no picture, and shows it in that same
viewer once there is one); the change puts exactly the chosen file's bytes in
place, or explains why it could not and leaves the old picture whole.
"""

import os
import sys
import uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.program import Program  # noqa: E402
from harness.pictures import fit_problem, make_picture  # noqa: E402

URL_PROGRAMA = "http://www.velmora.example/"
VIEWER = "Imagen de fondo"
DIALOG = "Open"



class WithoutTheMessenger(SessionTestCase):
    def test_view_and_change_say_why_then_open_the_site(self):
        s = self.session
        app = Program(s)
        runs = [(lambda: app.run(app.VER_FONDO_ACTUAL), "message-no-messenger.png"),
                (lambda: app.run(app.CAMBIAR_FONDO), None),
                (lambda: app.run_from_menu("LblVerFondoActual"), None)]
        for count, (run, shot) in enumerate(runs, start=1):
            with self.subTest(run=count):
                run()
                box = app.other_window("Velmora")
                if shot:
                    s.settle(0.3)
                    s.keep_screen(shot)
                self.assertEqual(s.opened_urls(), [URL_PROGRAMA] * (count - 1), "opened before the answer")
                s.key("Return")
                app.program.wait_no_window(box)
                self.assertEqual(s.wait_opened(count), [URL_PROGRAMA] * count)
                app.wait_returned()
                self.assertEqual(app.program.windows(VIEWER) + app.program.windows(DIALOG), [])


class WithTheMessenger(SessionTestCase):
    builds = ("windows", "windows-x86")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = cls.session.add_messenger("C:\\msn\\")

    def setUp(self):
        super().setUp()
        self.background = self.folder / "lvback.gif"
        self.background.unlink(missing_ok=True)
        self.addCleanup(lambda: self.background.exists() and self.background.chmod(0o644))
        self.app = Program(self.session)

    def view(self, width, height):
        """Runs the view command; returns the viewer once it shows a width x height picture."""
        self.app.run(self.app.VER_FONDO_ACTUAL)
        viewer = self.app.other_window(VIEWER)
        self.session.wait(lambda: fit_problem(self.session, viewer, width, height) is None, 3,
                          f"the viewer to fit the {width}x{height} picture")
        return viewer

    def close_viewer(self, viewer):
        self.session.click(*self.session.geometry(viewer).center())
        self.app.program.wait_no_window(viewer)
        self.app.wait_returned()

    def test_view_shows_the_picture_in_a_viewer_of_exactly_its_size(self):
        make_picture(self.background, 180, 120)
        viewer = self.view(180, 120)
        self.session.keep_screen("view.png")
        self.assertTrue(self.app.is_waiting(), "the command waits for the viewer")
        self.close_viewer(viewer)

    def test_without_a_picture_the_view_says_so_and_later_shows_it_in_the_same_viewer(self):
        s = self.session
        for count, (what, content) in enumerate([("missing", None), ("not a picture", b"GIF89a, pero no")],
                                                start=1):
            with self.subTest(background=what):
                if content is not None:
                    self.background.write_bytes(content)
                self.app.run(self.app.VER_FONDO_ACTUAL)
                box = self.app.other_window("Error")
                if count == 1:
                    s.settle(0.3)
                    s.keep_screen("message-no-picture.png")
                s.key("Return")
                self.app.program.wait_no_window(box)
                self.app.wait_returned()
                self.assertEqual(self.app.program.windows(VIEWER), [], "the viewer stays hidden")
        make_picture(self.background, 40, 30)
        self.close_viewer(self.view(40, 30))
        self.assertEqual(s.opened_urls(), [])

    def choose(self, name):
        """Runs the change command and chooses the file name of the documents folder."""
        self.app.run(self.app.CAMBIAR_FONDO)
        dialog = self.app.other_window(DIALOG)
        self.session.type(name)
        self.session.key("Return")
        self.app.program.wait_no_window(dialog)

    def test_change_puts_exactly_the_chosen_bytes_in_place(self):
        # A large file is read through the system's view of it, a small one into memory.
        for what, size, noise in [("small", (64, 48), False), ("large", (800, 600), True)]:
            with self.subTest(picture=what):
                self.background.write_bytes(b"GIF89a la imagen de antes")
                name = f"fondo-{uuid.uuid4().hex[:8]}.gif"
                chosen = self.session.documents() / name
                make_picture(chosen, *size, noise=noise)
                self.choose(name)
                self.app.wait_returned()
                self.assertEqual(self.background.read_bytes(), chosen.read_bytes())
                self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["lvback.gif"])
                self.assertEqual(self.app.program.windows("Velmora"), [self.app.main_window], "a message was shown")

    def test_a_failed_change_is_explained_and_the_program_carries_on(self):
        s = self.session
        old = b"GIF89a la imagen de antes"
        self.background.write_bytes(old)
        self.background.chmod(0o444)  # read-only, as Wine keeps it
        name = f"fondo-{uuid.uuid4().hex[:8]}.gif"
        chosen = s.documents() / name
        make_picture(chosen, 64, 48)
        self.choose(name)
        box = self.app.other_window("Velmora")
        s.settle(0.3)
        s.keep_screen("message-copy-failed.png")
        s.key("Return")
        self.app.program.wait_no_window(box)
        self.app.wait_returned()
        self.assertEqual(self.background.read_bytes(), old)
        # The user takes the mark off and tries again, in the same run.
        self.background.chmod(0o644)
        self.choose(name)
        self.app.wait_returned()
        self.assertEqual(self.background.read_bytes(), chosen.read_bytes())


if __name__ == "__main__":
    main()

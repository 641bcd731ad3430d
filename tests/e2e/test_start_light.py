#!/usr/bin/python3
"""velmora.exe starts as light as a bare window: once its main window shows,
it has mapped exactly the libraries a bare Win32 window maps. The open-file
dialog's library, the shell and OLE's picture decoder come when a command
first needs them, and each command works then and every time after.

Wine maps ole32 into every windowed program itself, so OLE's own library is
no sign of anything; its picture decoder (oleaut32) is.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.pictures import make_picture  # noqa: E402
from harness.session import program_path  # noqa: E402

TITLE = "Velmora"
VIEWER = "Imagen de fondo"
DIALOG = "Open"
COMMAND_LIBRARIES = {"comdlg32.dll", "shell32.dll", "oleaut32.dll"}


def mapped_libraries(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return set(re.findall(r"/([^/\s]+\.dll)$", maps.read().lower(), re.M))


def tile_centre(main_window_geometry, left, top):
    """The screen point at the middle of the 129 x 81 command tile at client (left, top)."""
    return main_window_geometry.x + left + 64, main_window_geometry.y + top + 40


class StartingLight(SessionTestCase):
    def started(self, exe=None):
        app = self.session.launch(exe)
        window = app.wait_window()
        self.session.settle()
        return app, window

    def test_start_maps_what_a_bare_window_maps(self):
        bare, _ = self.started(program_path().with_name("velmora_bare_window.exe"))
        bare_libraries = mapped_libraries(bare.pid)
        bare.kill()
        app, _ = self.started()
        ours = mapped_libraries(app.pid)
        self.assertEqual(ours & COMMAND_LIBRARIES, set(), "a command's library came with the start")
        self.assertEqual(ours, bare_libraries)


class LoadedByTheFirstCommand(SessionTestCase):
    def setUp(self):
        super().setUp()
        folder = self.session.add_messenger()
        self.addCleanup(self.session.remove_messenger)
        make_picture(folder / "lvback.gif", 60, 40)

    def look_for_backgrounds(self, app, main_window, round):
        self.session.click(*tile_centre(self.session.geometry(main_window), 320, 32))
        self.session.wait_opened(count=round)

    def view(self, app, main_window, round):
        self.session.click(*tile_centre(self.session.geometry(main_window), 16, 32))
        viewer = app.wait_window(VIEWER)
        self.session.click(*self.session.geometry(viewer).center())
        app.wait_no_window(viewer)

    def change(self, app, main_window, round):
        self.session.click(*tile_centre(self.session.geometry(main_window), 168, 32))
        dialog = app.wait_window(DIALOG)
        self.session.key("Escape")
        app.wait_no_window(dialog)

    def test_each_command_loads_its_library_when_first_run_and_runs_again(self):
        app = self.session.launch()
        main_window = app.wait_window(TITLE)
        commands = [("look for backgrounds", self.look_for_backgrounds, "shell32.dll"),
                    ("view", self.view, "oleaut32.dll"), ("change", self.change, "comdlg32.dll")]
        for round in (1, 2):
            for name, run, library in commands:
                with self.subTest(command=name, round=round):
                    if round == 1:
                        self.assertNotIn(library, mapped_libraries(app.pid), "loaded before it was needed")
                    run(app, main_window, round)
                    self.assertIn(library, mapped_libraries(app.pid))
                    self.assertTrue(app.is_running())


if __name__ == "__main__":
    main()

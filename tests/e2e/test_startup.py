#!/usr/bin/python3
"""Start-up and shut-down of velmora.exe, as a user meets them.

With no messenger installed the program comes up without a word, its main
window at its place. Asking to close the main window (Alt+F4) asks once
whether to quit; No (the default, so Enter) keeps everything as it was, Yes
ends the process.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Geometry, SessionTestCase, WaitTimeout, main  # noqa: E402

TITLE = "Velmora"
MAIN_WINDOW = Geometry(x=192, y=170, width=475, height=236)


class StartupAndShutdown(SessionTestCase):
    builds = ("windows", "windows-x86")

    def start_program(self):
        """Launches the program and returns it with its main window, checked in place."""
        app = self.session.launch()
        first = app.wait_window()
        self.session.settle()
        shown = app.windows()
        self.assertEqual(shown, [first], "the program shows more than its main window")
        seen = (self.session.title(first), self.session.geometry(first))
        self.assertEqual(seen, (TITLE, MAIN_WINDOW), "the first window is not the main window in place")
        return app, first

    def ask_to_close(self, app, main_window):
        """Alt+F4 on the main window; returns the question box."""
        # A key goes to whatever window has the keyboard, and with no window
        # manager Wine does not always hand it to a new window: the user then
        # clicks the title bar first, as here.
        def has_keyboard():
            return self.session.display.focused() == main_window
        try:
            self.session.wait(has_keyboard, 3, "the main window to have the keyboard")
        except WaitTimeout:
            self.session.click(MAIN_WINDOW.x + 300, MAIN_WINDOW.y + 9)
            self.session.wait(has_keyboard, 10, "the main window to have the keyboard after a click")
        self.session.key("alt+F4")
        box = app.wait_window(TITLE, timeout=5, exclude={main_window})
        return box

    def test_starts_silently_with_its_main_window_in_place(self):
        app, main_window = self.start_program()
        self.session.keep_screen("main-window.png")
        self.assertTrue(app.is_running())

    def test_enter_answers_no_and_each_request_asks_once(self):
        app, main_window = self.start_program()
        for request in range(2):
            box = self.ask_to_close(app, main_window)
            self.assertEqual(set(app.windows()), {main_window, box}, f"request {request + 1}: one question")

            self.session.key("Return")
            app.wait_no_window(box)
            self.session.settle()
            self.assertTrue(app.is_running(), f"request {request + 1}: No ended the program")
            self.assertEqual(app.windows(), [main_window], f"request {request + 1}: asked twice, or lost its window")
            self.assertEqual(self.session.geometry(main_window), MAIN_WINDOW)

    def test_yes_ends_the_process(self):
        app, main_window = self.start_program()
        self.ask_to_close(app, main_window)
        # "y" is the shortcut of the Yes button (Wine runs in an English locale here).
        self.session.key("y")
        app.wait_exit(timeout=10)
        self.assertEqual(self.session.windows(pid=app.pid), [])


if __name__ == "__main__":
    main()

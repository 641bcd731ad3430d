#!/usr/bin/python3
"""The help window under Wine, opened from the main window's tile and from the menu.

It opens white, with its logo, notice, link and accept bar; the pointer over
the bar shows its highlighted look and over the link underlines it; the logo
and the link hand their sites to the browser while the window stays open; the
accept bar and the close box close it, and only then does the command return.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.program import Program  # noqa: E402

URL_PROGRAMA = "http://www.velmora.example/"
# The program hands over the address without a path; Wine's shell gives it to
# the browser with the root path written out, the same address.
URL_EMPRESA = "http://www.ostrane.example/"
CLIENT = (307, 213)  # the design's client area, pixels

# Client pixels: the accept bar y 176-203 ("ACEPTAR" at x 112-194), the link
# x 48-176, y 136-152, the logo x 40-262, y 8-95; bare background at (290, 150).
BAR = (150, 190)
BAR_COLOUR = (112, 181)  # inside the bar's coloured middle
LINK = (100, 145)
LOGO = (100, 50)
BACKGROUND = (290, 150)
RESTING, HIGHLIGHTED = "#d80059", "#666666"
LINK_GREEN = "#008000"


class HelpWindow(SessionTestCase):
    def setUp(self):
        super().setUp()
        self.app = Program(self.session)

    def open(self, from_menu=False):
        """Runs the help command; returns the window and its client origin on the screen."""
        if from_menu:
            self.app.run_from_menu("LblMostrarAyuda")
        else:
            self.app.run(self.app.MOSTRAR_AYUDA)
        window = self.app.other_window("Velmora")
        g = self.session.geometry(window)
        # Wine's frame is as wide at the bottom as on each side.
        frame = (g.width - CLIENT[0]) // 2
        self.assertGreater(frame, 0, f"the window {g} is no wider than its client area")
        origin = (g.x + frame, g.y + g.height - frame - CLIENT[1])
        self.session.wait(lambda: self.session.pixel(*self.at(origin, BAR_COLOUR)) == RESTING, 3,
                          "the resting accept bar")
        return window, origin

    @staticmethod
    def at(origin, point):
        return origin[0] + point[0], origin[1] + point[1]

    def link_green_pixels(self, origin):
        x, y = self.at(origin, (48, 136))
        grab = self.session.grab(x, y, 129, 17)
        return sum(grab.pixel(x + i, y + j) == LINK_GREEN for i in range(129) for j in range(17))

    def test_hover_looks_sites_and_the_accept_bar(self):
        s = self.session
        window, origin = self.open()
        s.keep_screen("help.png")

        s.move(*self.at(origin, BAR))
        s.wait(lambda: s.pixel(*self.at(origin, BAR_COLOUR)) == HIGHLIGHTED, 3, "the highlighted accept bar")
        s.move(*self.at(origin, BACKGROUND))
        s.wait(lambda: s.pixel(*self.at(origin, BAR_COLOUR)) == RESTING, 3, "the resting accept bar again")

        plain = self.link_green_pixels(origin)
        s.move(*self.at(origin, LINK))
        s.wait(lambda: self.link_green_pixels(origin) > plain, 3, "the link's underline")
        s.keep_screen("help-link-hovered.png")
        s.move(*self.at(origin, BACKGROUND))
        s.wait(lambda: self.link_green_pixels(origin) == plain, 3, "the underline to go")

        s.click(*self.at(origin, LINK))
        self.assertEqual(s.wait_opened(1), [URL_PROGRAMA])
        s.click(*self.at(origin, LOGO))
        self.assertEqual(s.wait_opened(2), [URL_PROGRAMA, URL_EMPRESA])
        self.assertIn(window, self.app.program.windows("Velmora"), "a site's click closed the window")
        self.assertTrue(self.app.is_waiting(), "the command returned while the window is open")

        s.click(*self.at(origin, BAR))
        self.app.program.wait_no_window(window)
        self.app.wait_returned()

    def test_the_close_box_closes_it(self):
        s = self.session
        window, origin = self.open()
        g = s.geometry(window)
        # The close box sits at the right end of the small caption, above the client area.
        caption = origin[1] - g.y
        s.click(g.x + g.width - caption // 2 - 1, g.y + caption // 2)
        self.app.program.wait_no_window(window)
        self.app.wait_returned()
        # A fresh window at the next opening, from the menu this time.
        window, origin = self.open(from_menu=True)
        self.assertEqual(s.pixel(*self.at(origin, BAR_COLOUR)), RESTING)
        s.click(*self.at(origin, BAR))
        self.app.program.wait_no_window(window)
        self.app.wait_returned()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The background viewer under Wine: fitted exactly to the messenger's picture, closed by a click on it.

The user opens it with the "Ver fondo actual" tile. The pictures are red with
one marker colour in each corner pixel, so the picture's place and extent can
be read off the screen to the pixel.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.pictures import FILL, TOP_LEFT, fit_problem, make_picture  # noqa: E402
from harness.program import Program  # noqa: E402

TITLE = "Imagen de fondo"
# The viewer's back colour is the system's for scroll bars, set here to one no
# picture has.
SCROLL_BAR = "#008080"


class Viewer(SessionTestCase):
    builds = ("windows", "windows-x86")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.background = cls.session.add_messenger("C:\\msn\\") / "lvback.gif"
        cls.session.reg_add("HKCU\\Control Panel\\Colors", "Scrollbar", "0 128 128")

    def show(self, width, height, see_through=None):
        """Shows a width x height background in a fresh program's viewer; returns the viewer."""
        make_picture(self.background, width, height, see_through=see_through)
        self.app = Program(self.session)
        self.app.run(Program.VER_FONDO_ACTUAL)
        return self.app.other_window(TITLE)

    def picture_origin(self, window):
        """Where the picture's top-left pixel is on the screen, found by its marker."""
        g = self.session.geometry(window)
        width, height = min(g.width, 64), min(g.height, 64)
        grab = self.session.grab(g.x, g.y, width, height)
        for y in range(g.y, g.y + height):
            for x in range(g.x, g.x + width):
                if grab.pixel(x, y) == TOP_LEFT:
                    return x, y
        self.fail(f"the picture's top-left corner is not in the viewer's corner {g}")

    def test_client_area_is_exactly_the_picture(self):
        # 40 x 30 is narrower than a captioned window's usual minimum width.
        for width, height in [(180, 120), (181, 77), (300, 240), (40, 30)]:
            with self.subTest(picture=f"{width}x{height}"):
                viewer = self.show(width, height)
                self.session.wait(lambda: fit_problem(self.session, viewer, width, height) is None, 3,
                                  f"the viewer to fit the {width}x{height} picture")
                if (width, height) == (180, 120):
                    self.session.keep_screen("viewer.png")
                # A program of its own for each size, so that a viewer left
                # open by a failure does not stand in for the next one.
                self.session.end_programs()

    def test_a_click_on_the_picture_closes_it_and_ends_the_command(self):
        viewer = self.show(180, 120)
        self.session.settle()
        left, top = self.picture_origin(viewer)
        # A click anywhere on the picture, here its far corner.
        self.session.click(left + 179, top + 119)
        self.app.program.wait_no_window(viewer)
        self.app.wait_returned()
        self.assertEqual(self.app.program.windows(TITLE), [])

    def test_the_see_through_part_of_a_picture_shows_the_viewers_own_colour(self):
        viewer = self.show(120, 80, see_through=(40, 20, 40, 40))
        self.session.settle()
        left, top = self.picture_origin(viewer)
        grab = self.session.grab(left, top, 120, 80)
        self.assertEqual(grab.pixel(left + 20, top + 40), FILL)
        self.assertEqual({grab.pixel(left + x, top + y) for x, y in [(40, 20), (60, 40), (79, 59)]},
                         {SCROLL_BAR}, "the scroll bar's colour beneath, the viewer's own")

    def test_a_picture_larger_than_the_screen_gives_a_window_larger_than_the_screen(self):
        screen = self.session.display
        width, height = screen.width + 176, screen.height + 132
        viewer = self.show(width, height)
        self.session.settle()
        g = self.session.geometry(viewer)
        left, top = self.picture_origin(viewer)
        # Only the top-left part is on the screen: the far edges follow from
        # the frame, as wide on the right and at the bottom as on the left.
        frame = left - g.x
        self.assertEqual((g.width, g.height), (frame + width + frame, (top - g.y) + height + frame),
                         f"window {g} with the picture at {left},{top}")
        self.assertGreater(g.width, screen.width)
        self.assertGreater(g.height, screen.height)


class ViewerThroughWow64(Viewer):
    """The 32-bit build in a 64-bit prefix finds the messenger through WOW64's 32-bit registry view."""

    builds = ("windows-x86",)
    arch = "win64"


if __name__ == "__main__":
    main()

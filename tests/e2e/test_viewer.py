#!/usr/bin/python3
"""The background viewer under Wine: fitted exactly to its picture, closed by a click on it.

The bench shows the viewer as the view command does (load the window, give
ImgFondo the picture, show it modally). The pictures are red with one marker
colour in each corner pixel, so the picture's place and extent can be read off
the screen to the pixel.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main, workdir  # noqa: E402
from harness.bench import VER_IMAGEN, Bench  # noqa: E402

TITLE = "Imagen de fondo"
FILL = "#ff0000"
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT = "#ff00ff", "#00ffff", "#ffff00", "#00ff00"


def make_picture(path, width, height):
    """A width x height GIF: red, with the four marker colours in its corner pixels."""
    right, bottom = width - 1, height - 1
    subprocess.run(["convert", "-size", f"{width}x{height}", f"xc:{FILL}",
                    "-fill", TOP_LEFT, "-draw", "point 0,0",
                    "-fill", TOP_RIGHT, "-draw", f"point {right},0",
                    "-fill", BOTTOM_LEFT, "-draw", f"point 0,{bottom}",
                    "-fill", BOTTOM_RIGHT, "-draw", f"point {right},{bottom}",
                    f"gif:{path}"], check=True)


class Viewer(SessionTestCase):
    def setUp(self):
        super().setUp()
        self.bench = Bench(self.session)

    def show(self, width, height):
        """Shows a width x height picture in the viewer; returns its window."""
        make_picture(self.bench.picture_file, width, height)
        self.bench.click(VER_IMAGEN)
        return self.bench.program.wait_window(TITLE)

    def picture_origin(self, window):
        """Where the picture's top-left pixel is on the screen, found by its marker.

        Only the window's top-left corner is searched: the frame and caption
        are a few pixels, and the search stays inside the screen.
        """
        g = self.session.geometry(window)
        width, height = min(g.width, 64), min(g.height, 64)
        grab = self.session.grab(g.x, g.y, width, height)
        for y in range(g.y, g.y + height):
            for x in range(g.x, g.x + width):
                if grab.pixel(x, y) == TOP_LEFT:
                    return x, y
        self.fail(f"the picture's top-left corner is not in the viewer's corner {g}")

    def assert_fitted(self, viewer, width, height):
        """The viewer's client area is exactly width x height, the picture filling it."""
        # The client area is not visible as such: its left edge and top are
        # where the picture starts (the fit puts it at 0,0), and its right and
        # bottom edges follow from the frame, which Wine draws as wide on the
        # right and at the bottom as on the left. A client area one pixel too
        # wide or tall makes those frame widths differ; one too narrow or short
        # cuts a corner marker off.
        g = self.session.geometry(viewer)
        left, top = self.picture_origin(viewer)
        right, bottom = left + width - 1, top + height - 1
        shot = self.session.grab(g.x, g.y, g.width, g.height)
        corners = [shot.pixel(x, y) for x, y in [(left, top), (right, top), (left, bottom), (right, bottom)]]
        self.assertEqual(corners, [TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT],
                         "the picture is not whole on the screen")
        frame_left = left - g.x
        frame_right = g.x + g.width - 1 - right
        frame_bottom = g.y + g.height - 1 - bottom
        self.assertGreater(frame_left, 0, "the viewer has no frame")
        self.assertEqual((frame_right, frame_bottom), (frame_left, frame_left),
                         f"client area not {width}x{height}: window {g}, picture at {left},{top}")
        return left, top

    def test_client_area_is_exactly_the_picture(self):
        # 40 x 30 is narrower than a captioned window's usual minimum width.
        for width, height in [(180, 120), (181, 77), (300, 240), (40, 30)]:
            with self.subTest(picture=f"{width}x{height}"):
                # A bench of its own, so that a viewer left open by a failure
                # does not stand in for the next one.
                self.bench.program.kill()
                self.bench = Bench(self.session)
                viewer = self.show(width, height)
                self.session.settle()
                self.assert_fitted(viewer, width, height)
                if (width, height) == (180, 120):
                    shots = workdir() / "screens"
                    shots.mkdir(parents=True, exist_ok=True)
                    self.session.screenshot(shots / "viewer.png")

    def test_a_click_on_the_picture_closes_it_and_ends_the_modal_show(self):
        viewer = self.show(180, 120)
        left, top = self.picture_origin(viewer)
        # A click anywhere on the picture, here its far corner.
        self.session.click(left + 179, top + 119)
        self.bench.program.wait_no_window(viewer)
        self.assertEqual(self.bench.wait_results(1), [{"Viewer": "closed"}])
        self.assertEqual(self.bench.program.windows(TITLE), [])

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


if __name__ == "__main__":
    main()

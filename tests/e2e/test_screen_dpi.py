#!/usr/bin/python3
"""velmora.exe on screens of 96, 120, 144 and 192 DPI: each window is its
design enlarged by the whole factor the DPI gives (1, 1, 2 and 2), pixel for
pixel as at 96 DPI, and the pointer's hover, clicks, the menu and the drag
land where the pointer is. The screens at 200 % are kept for people to look at.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.pictures import fit_problem, make_picture  # noqa: E402
from harness.display import Geometry  # noqa: E402
from harness.session import Session  # noqa: E402

TITLE = "Velmora"
MENU_TITLE = "Form1"
HELP_TITLE = "Velmora"  # as the main window: told apart by id
VIEWER_TITLE = "Imagen de fondo"
FACTORS = {96: 1, 120: 1, 144: 2, 192: 2}

# The design, in logical pixels: the main window's place and client size,
# and client rectangles (x, y, width, height) within it.
ORIGIN = (192, 170)
CLIENT = (475, 236)
VER_FONDO_ACTUAL = (16, 32, 129, 81)
BUSCAR_FONDOS = (320, 32, 129, 81)
MOSTRAR_AYUDA = (16, 133, 129, 81)
MENU_BUTTON = (9, 9)
PANEL = (300, 122)
MENU_WINDOW = (192, 188, 107, 121)  # on the screen, right under the menu button
BORDER = "#395962"
PICTURE = (60, 40)  # the messenger's background


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


class ScreenDpi(SessionTestCase):
    @classmethod
    def setUpClass(cls):
        # A screen large enough for the main window at 200 %.
        cls.session = Session(cls.__name__, size="1600x1200x24")
        cls.session.start()
        cls.addClassCleanup(cls.session.close)
        make_picture(cls.session.add_messenger("C:\\msn\\") / "lvback.gif", *PICTURE)
        cls.session.set_dpi(96)
        cls.session.move(cls.session.display.width - 1, cls.session.display.height - 1)
        cls.session.launch().wait_window(TITLE)
        cls.session.settle()
        cls.reference = cls.main_window_pixels(cls, 1)
        cls.session.end_programs()

    def tearDown(self):
        self.session.set_dpi(96)

    def start(self, dpi):
        # One program at a time: a second copy would hand over to the first.
        self.session.end_programs()
        self.session.move(self.session.display.width - 1, self.session.display.height - 1)
        self.session.set_dpi(dpi)
        self.f = FACTORS[dpi]
        self.app = self.session.launch()
        self.window = self.app.wait_window(TITLE)
        self.session.settle()

    def on_screen(self, x, y, origin=ORIGIN):
        """A logical client point of a window at origin, as the device pixel at its top-left."""
        return (origin[0] + x) * self.f, (origin[1] + y) * self.f

    def main_window_pixels(self, f):
        shot = self.session.grab(ORIGIN[0] * f, ORIGIN[1] * f, CLIENT[0] * f, CLIENT[1] * f)
        return [[shot.pixel(ORIGIN[0] * f + x, ORIGIN[1] * f + y) for x in range(CLIENT[0] * f)]
                for y in range(CLIENT[1] * f)]

    def keep(self, name):
        self.session.keep_screen(name)

    def test_the_main_window_is_the_96_dpi_window_enlarged_pixel_for_pixel(self):
        for dpi, f in FACTORS.items():
            with self.subTest(dpi=dpi):
                self.start(dpi)
                wanted = Geometry(ORIGIN[0] * f, ORIGIN[1] * f, CLIENT[0] * f, CLIENT[1] * f)
                self.session.wait(lambda: self.session.geometry(self.window) == wanted, 3,
                                  f"the main window at {f} times its design")
                pixels = self.main_window_pixels(f)
                wrong = [(x, y) for y in range(CLIENT[1] * f) for x in range(CLIENT[0] * f)
                         if pixels[y][x] != self.reference[y // f][x // f]]
                self.assertEqual(wrong[:10], [], f"{len(wrong)} pixels differ from the 96 DPI window enlarged")
                if dpi == 192:
                    self.keep("dpi-192-main.png")
                self.session.end_programs()

    def test_hover_clicks_the_menu_and_the_drag_land_where_the_pointer_is(self):
        for dpi, f in FACTORS.items():
            with self.subTest(dpi=dpi):
                self.start(dpi)
                # The tile's border appears under the pointer, f pixels thick.
                self.session.move(*self.on_screen(*centre(BUSCAR_FONDOS)))
                edge_x, edge_y = self.on_screen(BUSCAR_FONDOS[0] + 40, BUSCAR_FONDOS[1])
                self.session.wait(lambda: self.session.pixel(edge_x, edge_y) == BORDER, 3, "the tile's border")
                self.assertEqual(self.session.pixel(edge_x, edge_y + f - 1), BORDER)
                self.assertNotEqual(self.session.pixel(edge_x, edge_y + f), BORDER)

                # The menu drops right under its button.
                self.session.click(*self.on_screen(*MENU_BUTTON))
                menu = self.app.wait_window(MENU_TITLE)
                x, y, w, h = MENU_WINDOW
                self.session.wait(lambda: self.session.geometry(menu) == Geometry(x * f, y * f, w * f, h * f), 3,
                                  "the menu under its button")
                if dpi == 192:
                    self.session.move(*self.on_screen(50, 40, origin=MENU_WINDOW))
                    self.session.settle(0.3)
                    self.keep("dpi-192-menu.png")

                # Back on the main window the menu goes; a drag by the panel
                # keeps the pressed pixel under the pointer.
                pressed = self.on_screen(*PANEL)
                pressed = (pressed[0] + f - 1, pressed[1])
                self.session.click(*pressed)
                self.app.wait_no_window(menu)
                pointer = (pressed[0] + 31, pressed[1] + 17)
                self.session.drag([pressed, (pressed[0] + 10, pressed[1] + 5), pointer], pause=0.05)
                self.session.settle(0.3)
                g = self.session.geometry(self.window)
                under = (pointer[0] - g.x, pointer[1] - g.y)
                grabbed = (pressed[0] - ORIGIN[0] * f, pressed[1] - ORIGIN[1] * f)
                self.assertEqual((under[0] // f, under[1] // f), (grabbed[0] // f, grabbed[1] // f),
                                 f"the window at {g} left the pressed pixel")
                self.session.end_programs()

    def test_help_and_viewer_are_enlarged_with_the_main_window(self):
        for dpi, f in ((96, 1), (192, 2)):
            with self.subTest(dpi=dpi):
                self.start(dpi)
                self.session.click(*self.on_screen(*centre(VER_FONDO_ACTUAL)))
                viewer = self.app.wait_window(VIEWER_TITLE)
                self.session.wait(lambda: fit_problem(self.session, viewer, PICTURE[0] * f, PICTURE[1] * f) is None,
                                  3, "the viewer to fit the picture enlarged")
                if dpi == 192:
                    self.keep("dpi-192-viewer.png")
                g = self.session.geometry(viewer)
                self.session.click(g.x + g.width // 2, g.y + g.height - 4 * f)  # on the picture
                self.app.wait_no_window(viewer)

                self.session.click(*self.on_screen(*centre(MOSTRAR_AYUDA)))
                ayuda = self.app.wait_window(HELP_TITLE, exclude={self.window})
                self.session.settle()
                g = self.session.geometry(ayuda)
                self.assertGreaterEqual((g.width, g.height), (307 * f, 213 * f))
                self.assertLess(g.width, 307 * f + 40)
                if dpi == 192:
                    self.session.key("Tab")  # the focus look
                    self.session.settle(0.3)
                    self.keep("dpi-192-help.png")
                self.session.end_programs()


if __name__ == "__main__":
    main()

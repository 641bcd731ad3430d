#!/usr/bin/python3
"""The main window as a user handles it with the mouse, checked on the screen.

Each button takes its highlighted look under the pointer and gives it up over
the background; every clickable image shows the hand. A left-button drag on
the background moves the window by exactly the pointer's offset, a right-button
drag does not. The minimise button minimises and the restored window shows its
resting look; the close button asks, No keeps everything, Yes ends the
process. The menu button drops the menu right under itself, the entry under
the pointer is shaded, and the menu goes when the main window is active again.
The recommended sites reach the browser.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Geometry, SessionTestCase, WaitTimeout, builds, main  # noqa: E402
from harness.cursor import cursor_shape  # noqa: E402
from harness.skin import picture_rgb  # noqa: E402
from harness.taskbar import restore  # noqa: E402

TITLE = "Velmora"
MENU_TITLE = "Form1"
ORIGIN = (192, 170)
MAIN_WINDOW = Geometry(x=192, y=170, width=475, height=236)
CLIENT_WIDTH = 475

# Client pixels (x, y, width, height) of the images, from the window's design.
MENU = (0, 0, 19, 18)
MINIMISE = (440, 0, 20, 18)
CLOSE = (456, 0, 20, 18)  # its first four columns lie under the minimise button
TILES = {
    "ImgVerFondoActual": (16, 32, 129, 81),
    "ImgCambiarFondo": (168, 32, 129, 81),
    "ImgBuscarFondos": (320, 32, 129, 81),
    "ImgMostrarAyuda": (16, 133, 129, 81),
}
SITES = {
    1: (188, 152, 73, 41),
    2: (275, 152, 73, 41),
    3: (363, 152, 73, 41),
}
BORDER = "#395962"

# Bare background, in client pixels.
PANEL = (300, 122)
TITLE_BAR = (200, 9)

ADDRESSES = ["http://www.sonrisas.example/", "http://www.globomail.example/", "http://www.portalia.example/correo/"]

# The menu's entries, in its own client pixels: 17 rows high every 24 from row 8.
MENU_WINDOW = Geometry(x=192, y=188, width=107, height=121)
ENTRY_ROWS = {"  Ver Fondo Actual": 16, "  Cambiar Fondo": 40, "  Buscar Fondos": 64, "  Ayuda": 88,
              "  Salir": 112}
RESTING, SHADED = "#f9f9f9", "#dedede"


def on_screen(x, y, origin=ORIGIN):
    return origin[0] + x, origin[1] + y


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2



class MainWindow(SessionTestCase):
    def start_program(self):
        app = self.session.launch()
        window = app.wait_window(TITLE)
        self.session.settle()
        self.assertEqual(self.session.geometry(window), MAIN_WINDOW)
        return app, window

    def point(self, x, y):
        self.session.move(*on_screen(x, y))

    # What the screen shows

    def differences(self, rect, picture, columns=None):
        """Pixels of the window's rect that differ from the picture (within columns, if given)."""
        x0, y0, w, h = rect
        w = min(w, CLIENT_WIDTH - x0)
        shot = self.session.grab(*on_screen(x0, y0), w, h)
        wanted = picture_rgb(picture)
        return [(x, y) for y in range(h) for x in range(w)
                if (columns is None or x0 + x in columns)
                and shot.pixel(*on_screen(x0 + x, y0 + y)) != wanted[y][x]]

    def bordered(self, rect, picture):
        """Whether the rect shows the picture inside a one-pixel border of the skin's slate."""
        x0, y0, w, h = rect
        shot = self.session.grab(*on_screen(x0, y0), w, h)
        wanted = picture_rgb(picture)
        for y in range(h):
            for x in range(w):
                edge = x in (0, w - 1) or y in (0, h - 1)
                expected = BORDER if edge else wanted[y][x]
                if shot.pixel(*on_screen(x0 + x, y0 + y)) != expected:
                    return False
        return True

    def wait_look(self, check, what, timeout=3):
        deadline = time.monotonic() + timeout
        while not check():
            if time.monotonic() > deadline:
                self.fail(f"the screen never showed {what}")
            time.sleep(0.05)

    def wait_picture(self, rect, picture, columns=None):
        self.wait_look(lambda: not self.differences(rect, picture, columns), picture)

    # Scenarios

    def test_each_button_lights_up_under_the_pointer_and_goes_dark_over_the_background(self):
        self.start_program()
        close_own = range(460, CLIENT_WIDTH)
        pairs = [
            (MENU, "ImgMenu", "ImgMenuOn", None),
            (MINIMISE, "ImgMinimizar", "ImgMinimizarOn", None),
            (CLOSE, "ImgCerrar", "ImgCerrarOn", close_own),
        ] + [(rect, f"ImgRecomendado{n}Off", f"ImgRecomendado{n}", None) for n, rect in SITES.items()]
        for rect, resting, lit, columns in pairs:
            with self.subTest(button=resting):
                self.wait_picture(rect, resting, columns)
                pointer = centre(rect) if columns is None else (466, 9)
                self.point(*pointer)
                self.wait_picture(rect, lit, columns)
                if resting == "ImgRecomendado1Off":
                    self.session.keep_screen("main-window-site-hovered.png")
                self.point(*PANEL)
                self.wait_picture(rect, resting, columns)
        for name, rect in TILES.items():
            with self.subTest(tile=name):
                self.point(*centre(rect))
                self.wait_look(lambda: self.bordered(rect, name), f"a border around {name}")
                if name == "ImgCambiarFondo":
                    self.session.keep_screen("main-window-tile-hovered.png")
                self.point(*PANEL)
                self.wait_picture(rect, name)
        self.point(*PANEL)
        self.session.settle(0.3)
        self.session.keep_screen("main-window-resting.png")

    def test_the_overlap_of_minimise_and_close_belongs_to_minimise(self):
        self.start_program()
        self.point(457, 9)
        self.wait_picture(MINIMISE, "ImgMinimizarOn")
        self.assertEqual(self.differences(CLOSE, "ImgCerrar", range(460, CLIENT_WIDTH)), [],
                         "the close button lit up too")

    def test_every_clickable_image_shows_the_hand(self):
        self.start_program()
        display = self.session.display.name
        images = [MENU, MINIMISE, (460, 0, 15, 18), *TILES.values(), *SITES.values()]
        for rect in images:
            for _ in range(2):  # the resting image, then the partner it uncovers
                with self.subTest(rect=rect):
                    self.point(*centre(rect))
                    self.session.settle(0.15)
                    self.assertTrue(cursor_shape(display).is_hand(), f"no hand over {rect}")
        for where in (PANEL, TITLE_BAR):
            self.point(*where)
            self.session.settle(0.15)
            self.assertFalse(cursor_shape(display).is_hand(), f"a hand over the background at {where}")

    @builds("windows", "windows-x86")
    def test_a_left_drag_on_the_background_moves_the_window_by_the_pointers_offset(self):
        app, window = self.start_program()
        start = on_screen(*PANEL)
        path = [start, (start[0] + 10, start[1] + 4), (start[0] + 25, start[1] + 15), (start[0] + 37, start[1] + 23)]
        self.session.drag(path, button=1, pause=0.05)
        self.session.settle(0.3)
        moved = Geometry(MAIN_WINDOW.x + 37, MAIN_WINDOW.y + 23, MAIN_WINDOW.width, MAIN_WINDOW.height)
        self.assertEqual(self.session.geometry(window), moved)
        self.session.keep_screen("main-window-dragged.png")

        # The right button, and the left one pressed on a tile, move nothing.
        origin = (moved.x, moved.y)
        for button, pressed in ((3, PANEL), (1, centre(TILES["ImgBuscarFondos"]))):
            with self.subTest(button=button, pressed=pressed):
                start = on_screen(*pressed, origin=origin)
                self.session.drag([start, (start[0] - 20, start[1] + 10), (start[0] - 40, start[1] + 20)],
                                  button=button, pause=0.05)
                self.session.settle(0.3)
                self.assertEqual(self.session.geometry(window), moved)
                self.session.key("Escape")  # a context menu of Wine's, were there one
        self.assertEqual(app.windows(), [window])

    def test_minimise_then_restore_shows_the_resting_look(self):
        app, window = self.start_program()
        self.point(*centre(MINIMISE))
        self.wait_picture(MINIMISE, "ImgMinimizarOn")
        self.session.click(*on_screen(*centre(MINIMISE)))
        self.session.wait(lambda: self.session.geometry(window) != MAIN_WINDOW, 5, "the window to minimise")

        restore(self.session)
        self.session.wait(lambda: self.session.geometry(window) == MAIN_WINDOW, 5, "the window to come back")
        # The pointer has stayed on the button all along: no highlight until it leaves.
        self.wait_picture(MINIMISE, "ImgMinimizar")
        self.session.settle(0.3)
        self.assertEqual(self.differences(MINIMISE, "ImgMinimizar"), [])
        self.point(*TITLE_BAR)
        self.point(*centre(MINIMISE))
        self.wait_picture(MINIMISE, "ImgMinimizarOn")

    def test_the_close_button_asks_no_keeps_everything_and_yes_ends(self):
        app, window = self.start_program()
        close_own = range(460, CLIENT_WIDTH)
        self.point(466, 9)
        self.wait_picture(CLOSE, "ImgCerrarOn", close_own)
        self.session.click(*on_screen(466, 9))
        box = app.wait_window(TITLE, exclude={window})
        self.session.keep_screen("main-window-closing-question.png")
        self.session.key("Return")  # No, the default
        app.wait_no_window(box)
        self.session.settle()
        self.assertTrue(app.is_running())
        self.assertEqual(app.windows(), [window])
        self.assertEqual(self.differences(CLOSE, "ImgCerrarOn", close_own), [],
                         "the highlighted look stays until the pointer moves on")
        self.point(*TITLE_BAR)
        self.wait_picture(CLOSE, "ImgCerrar", close_own)

        self.session.click(*on_screen(466, 9))
        app.wait_window(TITLE, exclude={window})
        self.session.key("y")
        app.wait_exit()

    def open_menu(self, app, button=1):
        self.session.click(*on_screen(*centre(MENU)), button=button)
        menu = app.wait_window(MENU_TITLE)
        self.assertEqual(self.session.geometry(menu), MENU_WINDOW, "not flush left, right under the menu button")
        return menu

    def entry_colour(self, entry):
        # Right of the caption, where only the entry's background shows.
        return self.session.pixel(MENU_WINDOW.x + 95, MENU_WINDOW.y + ENTRY_ROWS[entry])

    def test_the_menu_drops_under_its_button_shades_its_entries_and_goes_when_the_window_is_active(self):
        app, window = self.start_program()
        for button in (1, 3, 2):
            with self.subTest(button=button):
                menu = self.open_menu(app, button)
                self.session.move(MENU_WINDOW.x + 50, MENU_WINDOW.y + ENTRY_ROWS["  Cambiar Fondo"])
                self.wait_look(lambda: self.entry_colour("  Cambiar Fondo") == SHADED, "the entry shaded")
                self.assertEqual(
                    [self.entry_colour(e) for e in ENTRY_ROWS],
                    [RESTING, SHADED, RESTING, RESTING, RESTING])
                if button == 1:
                    self.session.keep_screen("popup-menu-shaded.png")
                self.session.move(MENU_WINDOW.x + 50, MENU_WINDOW.y + 52)  # the gap below it
                self.wait_look(lambda: self.entry_colour("  Cambiar Fondo") == RESTING, "the shade cleared")

                self.session.click(*on_screen(*PANEL))
                app.wait_no_window(menu)
                self.assertEqual(app.windows(), [window])

    def test_salir_asks_and_no_leaves_the_menu_open(self):
        app, window = self.start_program()
        menu = self.open_menu(app)
        salir = (MENU_WINDOW.x + 50, MENU_WINDOW.y + ENTRY_ROWS["  Salir"])
        self.session.click(*salir)
        box = app.wait_window(TITLE, exclude={window})
        self.session.key("Return")
        app.wait_no_window(box)
        self.session.settle()
        self.assertEqual(set(app.windows()), {window, menu})

        self.session.click(*salir)
        app.wait_window(TITLE, exclude={window})
        self.session.key("y")
        app.wait_exit()

    def test_the_recommended_sites_reach_the_browser(self):
        app, window = self.start_program()
        already = len(self.session.opened_urls())
        for n, rect in SITES.items():
            self.session.click(*on_screen(*centre(rect)))
            try:
                opened = self.session.wait_opened(already + n)
            except WaitTimeout:
                self.fail(f"site {n} never reached the browser")
            self.assertEqual(opened[already:], ADDRESSES[:n])
        self.session.settle(1.5)
        self.assertEqual(self.session.opened_urls()[already:], ADDRESSES)
        self.assertEqual(app.windows(), [window])


if __name__ == "__main__":
    main()

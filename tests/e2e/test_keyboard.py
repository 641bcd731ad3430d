#!/usr/bin/python3
"""The program with the keyboard alone, under Wine.

Tab walks the main window's buttons in reading order and shows each one's
hover look and, once the keyboard is in use, the dotted focus rectangle;
Return runs the focused button as a click would. The context-menu key opens
the popup menu with its first entry shaded, the arrow keys move the shade and
Return runs the entry; Escape closes the menu, the help window and the
viewer. Every command of the main window and of the menu is reached so.
"""

import os
import sys
import uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, builds, main  # noqa: E402
from harness.pictures import fit_problem, make_picture  # noqa: E402
from harness.taskbar import restore  # noqa: E402

TITLE = "Velmora"
MENU_TITLE = "Form1"
VIEWER = "Imagen de fondo"
DIALOG = "Open"
ORIGIN = (192, 170)
URL_PROGRAMA = "http://www.velmora.example/"
URL_EMPRESA = "http://www.ostrane.example/"
SITES = ["http://www.sonrisas.example/", "http://www.globomail.example/", "http://www.portalia.example/correo/"]

# Focus stops of the main window, in Tab order.
STOPS = ["Menú", "Minimizar", "Cerrar", "Ver fondo actual", "Cambiar fondo", "Buscar fondos", "Ayuda",
         "Sonrisas", "GloboMail", "Portalia"]
# Client rectangles (x, y, width, height) of the view tile, from the window's design.
VIEW_TILE = (16, 32, 129, 81)
BORDER = "#395962"
SHADED = "#dedede"



class KeyboardAlone(SessionTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = cls.session.add_messenger("C:\\msn\\")

    def setUp(self):
        super().setUp()
        self.background = self.folder / "lvback.gif"
        make_picture(self.background, 60, 40)
        self.app = self.session.launch()
        self.main_window = self.app.wait_window(TITLE)
        self.session.settle(0.5)
        # The session's browser record is shared by the tests of the class.
        self.opened_before = len(self.session.opened_urls())

    def go_to(self, stop, current=None):
        """Tabs from the current stop (None: no focus yet) to stop."""
        target = STOPS.index(stop)
        start = -1 if current is None else STOPS.index(current)
        for _ in range((target - start) % len(STOPS)):
            self.session.key("Tab")
        self.session.settle(0.2)

    def opened(self, count):
        """The addresses opened since this test began, once there are count of them."""
        return self.session.wait_opened(self.opened_before + count)[self.opened_before:]

    def other_window(self, title):
        return self.app.wait_window(title, exclude={self.main_window})

    def test_tab_shows_the_hover_look_and_the_focus_rectangle_only_after_the_keyboard(self):
        s = self.session
        x, y, w, h = VIEW_TILE
        left, top = ORIGIN[0] + x, ORIGIN[1] + y
        before = s.grab(left, top, w, h)
        self.assertNotEqual(before.pixel(left, top), BORDER, "no border before any key")
        s.keep_screen("keyboard-before.png")
        self.go_to("Ver fondo actual")
        shot = s.grab(left, top, w, h)
        self.assertEqual(shot.pixel(left, top), BORDER, "the focused tile shows its hover border")
        # The dotted rectangle lies two pixels inside the tile: some of its pixels change.
        changed = [i for i in range(2, w - 2) if shot.pixel(left + i, top + 2) != before.pixel(left + i, top + 2)]
        self.assertTrue(changed, "the dotted focus rectangle shows")
        s.keep_screen("keyboard-focus-tile.png")
        s.key("Tab")
        s.settle(0.2)
        self.assertNotEqual(s.pixel(left, top), BORDER, "the border goes with the focus")
        s.keep_screen("keyboard-focus-next-tile.png")

    def test_every_command_of_the_main_window_runs_from_the_keyboard(self):
        s = self.session
        # The sites and the product's site, each opened by Return.
        self.go_to("Buscar fondos")
        s.key("Return")
        self.assertEqual(self.opened(1), [URL_PROGRAMA])
        current = "Buscar fondos"
        for count, site in enumerate(["Sonrisas", "GloboMail", "Portalia"], start=2):
            self.go_to(site, current)
            current = site
            s.key("space")
            self.assertEqual(self.opened(count)[-1], SITES[count - 2])

        # The viewer, closed by Escape.
        self.go_to("Ver fondo actual", current)
        s.key("Return")
        viewer = self.other_window(VIEWER)
        s.wait(lambda: fit_problem(s, viewer, 60, 40) is None, 3, "the viewer to fit the picture")
        s.key("Escape")
        self.app.wait_no_window(viewer)

        # The change: the dialog, a name typed, Return.
        self.go_to("Cambiar fondo", "Ver fondo actual")
        name = f"teclado-{uuid.uuid4().hex[:8]}.gif"
        make_picture(s.documents() / name, 32, 24)
        s.key("Return")
        dialog = self.other_window(DIALOG)
        s.type(name)
        s.key("Return")
        self.app.wait_no_window(dialog)
        s.wait(lambda: self.background.read_bytes() == (s.documents() / name).read_bytes(), 5,
               "the chosen picture in place")

        # The help window: Tab to the logo, Return opens the maker's site, Escape closes it.
        self.go_to("Ayuda", "Cambiar fondo")
        s.key("Return")
        help_window = self.other_window(TITLE)
        s.settle(0.3)
        s.key("Tab")
        s.settle(0.2)
        s.keep_screen("keyboard-help-logo.png")
        s.key("Return")
        self.assertEqual(self.opened(5)[-1], URL_EMPRESA)
        s.key("Escape")
        self.app.wait_no_window(help_window)

        # Minimise, and back from the taskbar.
        self.go_to("Minimizar", "Ayuda")
        s.key("Return")
        s.wait(lambda: s.geometry(self.main_window).height < 100, 3, "the main window minimised")
        restore(s)
        s.wait(lambda: s.geometry(self.main_window).height == 236, 3, "the main window restored")

        # Close: No keeps the program, Yes ends it.
        s.settle(0.3)
        self.go_to("Cerrar", "Minimizar")
        s.key("Return")
        box = self.other_window(TITLE)
        s.key("Return")  # No is the default
        self.app.wait_no_window(box)
        self.assertTrue(self.app.is_running())
        s.key("Return")
        box = self.other_window(TITLE)
        s.key("y")
        self.app.wait_exit()

    @builds("windows", "windows-x86")
    def test_the_menu_opens_from_the_keyboard_and_runs_its_entries(self):
        s = self.session
        s.key("Menu")
        menu = self.other_window(MENU_TITLE)
        geometry = s.geometry(menu)
        # Inside each entry's dotted rectangle, right of its text.
        entry_x = geometry.x + 100
        rows = [geometry.y + 13 + 24 * i for i in range(5)]
        s.settle(0.3)
        self.assertEqual(s.pixel(entry_x, rows[0]), SHADED, "the first entry is shaded")
        s.keep_screen("keyboard-menu.png")
        s.key("Down", "Down")
        s.settle(0.2)
        self.assertEqual([s.pixel(entry_x, r) == SHADED for r in rows], [False, False, True, False, False])
        s.key("Return")  # Buscar fondos
        self.assertEqual(self.opened(1), [URL_PROGRAMA])
        s.key("Down")
        s.key("Return")  # Ayuda
        help_window = self.other_window(TITLE)
        s.key("Escape")
        self.app.wait_no_window(help_window)
        s.key("Escape")
        self.app.wait_no_window(menu)

        # Shift+F10 too; Up from the first entry wraps to Salir.
        s.key("shift+F10")
        menu = self.other_window(MENU_TITLE)
        s.key("Up")
        s.key("Return")
        self.app.wait_window(TITLE, exclude={self.main_window, menu})
        s.key("y")
        self.app.wait_exit()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The real Win32 accessible objects of the program's windows, under Wine.

Wine's LresultFromObject cannot hand a custom object to another process, so
the test bench asks each window for its object in the program's own process,
as a screen reader's request to WM_GETOBJECT would reach it. Each window
gives every clickable image with its Spanish name, its role, its screen
rectangle and its default action; the default action clicks; moving the
keyboard focus raises the focus event, seen through SetWinEventHook.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.assistant import AssistantBench  # noqa: E402
from harness.pictures import make_picture  # noqa: E402

PUSH_BUTTON, LINK = 43, 30
ORIGIN = (192, 170)
PRESS = "Presionar"

MAIN = [
    ("Menú", (0, 0, 19, 18)),
    ("Minimizar", (440, 0, 20, 18)),
    ("Cerrar", (456, 0, 20, 18)),
    ("Ver fondo actual", (16, 32, 129, 81)),
    ("Cambiar fondo", (168, 32, 129, 81)),
    ("Buscar fondos", (320, 32, 129, 81)),
    ("Ayuda", (16, 133, 129, 81)),
    ("Sitio recomendado: Sonrisas", (188, 152, 73, 41)),
    ("Sitio recomendado: GloboMail", (275, 152, 73, 41)),
    ("Sitio recomendado: Portalia, correo gratis", (363, 152, 73, 41)),
]
MENU = ["Ver fondo actual", "Cambiar fondo", "Buscar fondos", "Ayuda", "Salir"]


def on_screen(origin, rect):
    x, y, w, h = rect
    return [origin[0] + x, origin[1] + y, w, h]


class AccessibleObjects(SessionTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        folder = cls.session.add_messenger("C:\\msn\\")
        make_picture(folder / "lvback.gif", 50, 30)

    def setUp(self):
        super().setUp()
        self.bench = AssistantBench(self.session)
        self.session.settle(0.5)

    def test_the_main_window_and_the_menu_name_every_button_where_it_is(self):
        tree = self.bench.tree("Velmora")
        self.assertEqual(tree["Arbol"], "Velmora")
        self.assertEqual([(c["Nombre"], c["Rol"], c["Rect"], c["Accion"]) for c in tree["Hijos"]],
                         [(name, PUSH_BUTTON, on_screen(ORIGIN, rect), PRESS) for name, rect in MAIN])

        # The default action of "Buscar fondos" opens the site, as a click does.
        self.bench.ask("hacer Velmora|6")
        self.assertEqual(self.session.wait_opened(1), ["http://www.velmora.example/"])

        # The menu, opened from the keyboard.
        self.session.key("Menu")
        self.bench.program.wait_window("Form1")
        tree = self.bench.tree("Form1")
        menu = self.session.geometry(self.bench.program.wait_window("Form1"))
        self.assertEqual([(c["Nombre"], c["Rol"], c["Rect"]) for c in tree["Hijos"]],
                         [(name, PUSH_BUTTON, [menu.x, menu.y + 8 + 24 * i, 105, 17])
                          for i, name in enumerate(MENU)])

    def test_a_focus_move_raises_the_focus_event_with_the_items_name(self):
        s = self.session
        for _ in range(4):
            s.key("Tab")
        s.wait(lambda: len(self.bench.focus_events()) >= 4, 5, "four focus events")
        self.assertEqual(self.bench.focus_events()[:4], ["Menú", "Minimizar", "Cerrar", "Ver fondo actual"])

    def test_the_help_window_and_the_viewer(self):
        s = self.session
        self.bench.ask("hacer Velmora|7")  # Ayuda
        help_window = self.bench.program.wait_window("Velmora", exclude={self.bench.main_window})
        geometry = s.geometry(help_window)
        tree = self.bench.tree("Velmora")
        # The help window's client area, centred in its frame, which is as wide at the bottom as at the sides.
        client_x = geometry.x + (geometry.width - 307) // 2
        client_y = geometry.y + geometry.height - 213 - (geometry.width - 307) // 2
        self.assertEqual([(c["Nombre"], c["Rol"], c["Accion"]) for c in tree["Hijos"]],
                         [("Ostrane Software", PUSH_BUTTON, PRESS), ("www.velmora.example", LINK, "Saltar"),
                          ("Aceptar", PUSH_BUTTON, PRESS)])
        self.assertEqual([c["Rect"] for c in tree["Hijos"]],
                         [[client_x + 40, client_y + 8, 223, 88], [client_x + 48, client_y + 136, 129, 17],
                          [client_x, client_y + 176, 307, 28]])
        self.bench.ask("hacer Velmora|3")  # Aceptar
        self.bench.program.wait_no_window(help_window)

        self.bench.ask("hacer Velmora|4")  # Ver fondo actual
        viewer = self.bench.program.wait_window("Imagen de fondo")
        s.settle(0.3)
        tree = self.bench.tree("Imagen de fondo")
        self.assertEqual([(c["Nombre"], c["Rol"], c["Rect"][2:]) for c in tree["Hijos"]],
                         [("Imagen de fondo", PUSH_BUTTON, [50, 30])])
        self.bench.ask("hacer Imagen de fondo|1")
        self.bench.program.wait_no_window(viewer)


if __name__ == "__main__":
    main()

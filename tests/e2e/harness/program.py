"""velmora.exe as a user reaches it: the main window's tiles and the popup menu's entries.

A command runs until what it opened (a viewer, the help window, the dialog, a
message) is closed; meanwhile the main window takes no input. That is what the
tests can see of a command's return: the main window answers the pointer again
(a tile under it takes its border).
"""

import time

from .display import Geometry

TITLE = "Velmora"
MENU_TITLE = "Form1"
ORIGIN = (192, 170)
MAIN_WINDOW = Geometry(x=192, y=170, width=475, height=236)
BORDER = "#395962"

# Client pixels (x, y, width, height) of the four command tiles, from the design.
TILES = {
    "ImgVerFondoActual": (16, 32, 129, 81),
    "ImgCambiarFondo": (168, 32, 129, 81),
    "ImgBuscarFondos": (320, 32, 129, 81),
    "ImgMostrarAyuda": (16, 133, 129, 81),
}
MENU_BUTTON = (9, 9)
PANEL = (300, 122)  # bare background

# The menu's entries, rows in its own client pixels; the menu opens right
# under the menu button.
MENU_ORIGIN = (192, 188)
ENTRY_ROWS = {"LblVerFondoActual": 16, "LblCambiarFondo": 40, "LblBuscarFondos": 64,
              "LblMostrarAyuda": 88, "LblSalir": 112}


def on_screen(x, y):
    return ORIGIN[0] + x, ORIGIN[1] + y


def tile_centre(name):
    x, y, w, h = TILES[name]
    return on_screen(x + w // 2, y + h // 2)


class Program:
    """One velmora.exe of a session, with its main window on the screen."""

    VER_FONDO_ACTUAL = "ImgVerFondoActual"
    CAMBIAR_FONDO = "ImgCambiarFondo"
    BUSCAR_FONDOS = "ImgBuscarFondos"
    MOSTRAR_AYUDA = "ImgMostrarAyuda"

    def __init__(self, session, args=()):
        self.session = session
        self.program = session.launch(args=args)
        self.main_window = self.program.wait_window(TITLE)
        session.settle()

    def run(self, tile):
        """Clicks a command's tile."""
        self.session.click(*tile_centre(tile))

    def run_from_menu(self, entry):
        """Opens the menu with its button and clicks one of its entries."""
        self.session.click(*on_screen(*MENU_BUTTON))
        self.program.wait_window(MENU_TITLE)
        self.session.click(MENU_ORIGIN[0] + 50, MENU_ORIGIN[1] + ENTRY_ROWS[entry])

    def other_window(self, title, timeout=10):
        """A window of the program with this title other than the main window."""
        return self.program.wait_window(title, timeout=timeout, exclude={self.main_window})

    def _answers_the_pointer(self, timeout):
        x, y, _, _ = TILES["ImgBuscarFondos"]
        edge = on_screen(x + 40, y)  # on the top edge of the tile's border
        self.session.move(*tile_centre("ImgBuscarFondos"))
        deadline = time.monotonic() + timeout * self.session.time_factor
        try:
            while True:
                if self.session.pixel(*edge) == BORDER:
                    return True
                if time.monotonic() > deadline:
                    return False
                time.sleep(0.05)
        finally:
            # Over the background the tile gives its border up again.
            self.session.move(*on_screen(*PANEL))

    def wait_returned(self, timeout=5):
        """Waits until the command has returned: the main window takes input again."""
        self.session.wait(lambda: self._answers_the_pointer(0.5), timeout,
                          "the main window to take input again")

    def is_waiting(self):
        """Whether a command still holds the main window (it ignores the pointer)."""
        return not self._answers_the_pointer(0.5)

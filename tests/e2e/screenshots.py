#!/usr/bin/python3
"""The README's pictures: velmora.exe under Wine in its own Xvfb, in each state worth seeing.

Run by `make screenshots`, never by `make test`: it checks nothing beyond
waiting for each state to show. A user's steps lead to each state, as in the
scenarios; each picture is cropped to the program's windows with a margin of
the screen's black around them and written to docs/img/ (or the folder given
as the first argument) under a fixed name. The PNGs carry no time stamps, so
an unchanged look gives the same bytes.
"""

import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Session  # noqa: E402
from harness.program import (  # noqa: E402
    BORDER, ENTRY_ROWS, MENU_ORIGIN, MENU_TITLE, PANEL, TILES, TITLE, Program, on_screen, tile_centre)
from harness.session import REPO  # noqa: E402

MARGIN = 12
CLOSE_BUTTON = (466, 9)  # client pixels of the main window
SHADED = "#dedede"  # a menu entry under the pointer
VIEWER_TITLE = "Imagen de fondo"
DIALOG_TITLE = "Open"


def make_background(path):
    """A messenger-like background: a soft blue gradient with a few bubbles, 240 x 160."""
    draw = []
    for x, y, r, colour in [(40, 40, 22, "#ffffff"), (190, 50, 30, "#d6f0ff"), (120, 120, 18, "#fff6c8"),
                            (210, 130, 12, "#ffffff"), (70, 125, 9, "#d6f0ff")]:
        draw += ["-fill", colour, "-draw", f"circle {x},{y} {x + r},{y}"]
    subprocess.run(["convert", "-size", "240x160", "gradient:#4aa3df-#c9ecff", *draw, "-colors", "256",
                    f"gif:{path}"], check=True)


def park(session):
    """The pointer to a corner no window covers (the pictures show no pointer, but hover would)."""
    session.move(session.display.width - 1, session.display.height - 1)
    session.settle(0.3)


class Shooter:
    def __init__(self, session, app, folder):
        self.session = session
        self.app = app
        self.folder = folder

    def shoot(self, name):
        """Writes the program's visible windows, with a margin, to folder/name; the pointer stays."""
        s = self.session
        boxes = [s.geometry(w) for w in self.app.program.windows()]
        boxes = [g for g in boxes if g.width > 1 and g.height > 1]  # not Wine's 1 x 1 IME windows
        left = min(g.x for g in boxes) - MARGIN
        top = min(g.y for g in boxes) - MARGIN
        right = max(g.x + g.width for g in boxes) + MARGIN
        bottom = max(g.y + g.height for g in boxes) + MARGIN
        # Windows Wine puts at the screen's corner keep a margin too: the crop
        # is clamped to the screen and the missing strip is drawn in black.
        x, y = max(left, 0), max(top, 0)
        w, h = min(right, s.display.width) - x, min(bottom, s.display.height) - y
        path = self.folder / name
        grab = self.session.dir / "grab.png"
        s.display.run("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", f"png:{grab}")
        subprocess.run(["convert", str(grab), "-background", "black",
                        "-gravity", "southeast", "-extent", f"{w + x - left}x{h + y - top}",
                        "-gravity", "northwest", "-extent", f"{right - left}x{bottom - top}",
                        "-strip", "-define", "png:exclude-chunks=date,time", f"png:{path}"], check=True)
        print(path.relative_to(REPO) if path.is_relative_to(REPO) else path)


def main():
    folder = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else REPO / "docs" / "img"
    folder.mkdir(parents=True, exist_ok=True)
    with Session("screenshots") as s:
        make_background(s.add_messenger("C:\\msn\\") / "lvback.gif")
        # A few pictures for the open-file dialog to list.
        for name in ("Burbujas.gif", "Cielo azul.gif", "Fondo original del Messenger.gif"):
            make_background(s.documents() / name)
        park(s)
        app = Program(s)
        shot = Shooter(s, app, folder)
        shot.shoot("main-window.png")

        # A tile under the pointer takes its border.
        x, y, _, _ = TILES["ImgCambiarFondo"]
        s.move(*tile_centre("ImgCambiarFondo"))
        s.wait(lambda: s.pixel(*on_screen(x + 40, y)) == BORDER, 5, "the tile's border")
        shot.shoot("main-window-tile-hovered.png")
        s.move(*on_screen(*PANEL))

        # The menu, its entry under the pointer shaded.
        s.click(*on_screen(9, 9))
        menu = app.program.wait_window(MENU_TITLE)
        entry = (MENU_ORIGIN[0] + 50, MENU_ORIGIN[1] + ENTRY_ROWS["LblCambiarFondo"])
        s.move(*entry)
        s.wait(lambda: s.pixel(MENU_ORIGIN[0] + 95, entry[1]) == SHADED, 5, "the shaded entry")
        shot.shoot("popup-menu.png")
        s.click(*on_screen(*PANEL))
        app.program.wait_no_window(menu)

        app.run(Program.MOSTRAR_AYUDA)
        help_window = app.other_window(TITLE)
        s.settle()
        park(s)
        shot.shoot("help.png")
        s.key("Escape")
        app.program.wait_no_window(help_window)
        app.wait_returned()

        app.run(Program.VER_FONDO_ACTUAL)
        viewer = app.other_window(VIEWER_TITLE)
        s.settle()
        park(s)
        shot.shoot("viewer.png")
        s.key("Escape")
        app.program.wait_no_window(viewer)
        app.wait_returned()

        app.run(Program.CAMBIAR_FONDO)
        dialog = app.other_window(DIALOG_TITLE)
        s.settle(1.0)  # Wine sizes the dialog again once it is shown
        park(s)
        shot.shoot("open-dialog.png")
        s.key("Escape")
        app.program.wait_no_window(dialog)
        app.wait_returned()

        s.click(*on_screen(*CLOSE_BUTTON))
        app.other_window(TITLE)  # the question, a message box titled like the main window
        s.settle()
        park(s)
        shot.shoot("closing-question.png")
        s.key("y")
        app.program.wait_exit()
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The open-file dialog under Wine, as the change command runs it from the bench.

The bench passes the GIF filter, the documents folder as the starting folder
and its own window as the owner, and reports each OpenFileResult with the file
buffer's length. Wine's dialog is titled "Open" (C locale). What is typed goes
to its name box, which starts with the buffer's text selected.
"""

import os
import re
import subprocess
import sys
import uuid
from decimal import ROUND_HALF_EVEN, Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Geometry, SessionTestCase, main  # noqa: E402
from harness.bench import ELEGIR_ARCHIVO, WINDOW, Bench  # noqa: E402
from harness.prefix import user_name  # noqa: E402

TITLE = "Open"
DOCUMENTS = f"C:\\users\\{user_name()}\\Documents"
# The smallest GIF there is: the dialog only looks at the names.
GIF = bytes.fromhex("4749463839610100010080000000000000ffffff21f90401000000002c00000000010001000002024401003b")


def centred_over(owner, width, height):
    """Where the centring hook puts a width x height window over owner: halves to even."""
    def at(start, extent, size):
        value = Decimal(start) + Decimal(extent) / 2 - Decimal(size) / 2
        return int(value.quantize(Decimal(1), rounding=ROUND_HALF_EVEN))

    return at(owner.x, owner.width, width), at(owner.y, owner.height, height)


class PlacementLog:
    """Every place and size X reports for top-level windows while it runs (xev on the root).

    Wine resizes the dialog after it has been activated (426 x 292 when the
    hook moves it, 430 x 268 a moment later, without moving it), so its final
    size is not the one the centring was computed from. This log keeps the
    size the dialog had when it was moved.
    """

    _EVENT = re.compile(r"window (0x[0-9a-f]+), \((-?\d+),(-?\d+)\), width (\d+), height (\d+)")
    _MARK = "_VELMORA_E2E_LOG_READY"

    def __init__(self, session):
        self.session = session
        self.path = session.dir / f"xev-{uuid.uuid4().hex}.log"

    def __enter__(self):
        display = self.session.display
        env = dict(os.environ, DISPLAY=display.name)
        with open(self.path, "w") as out:
            self._xev = subprocess.Popen(["xev", "-root", "-event", "substructure", "-event", "property"], env=env,
                                         stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL)
        # Every change of a root property is an event: once one shows in the log, xev listens.
        def listening():
            display.run("xprop", "-root", "-f", self._MARK, "8s", "-set", self._MARK, "1")
            return self._MARK in self.path.read_text()

        self.session.wait(listening, 5, "xev to listen")
        return self

    def __exit__(self, *exc):
        self._xev.terminate()
        self._xev.wait()

    def places(self, window):
        """The geometries X reported for window (an xdotool id), in order."""
        return [Geometry(*map(int, m.group(2, 3, 4, 5))) for m in self._EVENT.finditer(self.path.read_text())
                if int(m.group(1), 16) == window]


class OpenFileDialog(SessionTestCase):
    builds = ("windows", "windows-x86")
    GIFS = ["dos.gif", "uno.gif", f"velmora-{uuid.uuid4().hex[:8]}.gif"]
    OTHERS = ["notas.txt", "retrato.bmp"]

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        documents = cls.session.documents()
        for name in cls.GIFS + cls.OTHERS:
            (documents / name).write_bytes(GIF)

    def setUp(self):
        super().setUp()
        self.bench = Bench(self.session)
        self.calls = 0
        self.dialogs = set()

    def open_dialog(self):
        """Clicks the bench's dialog button; returns the dialog and where the centring put it."""
        with PlacementLog(self.session) as log:
            self.bench.click(ELEGIR_ARCHIVO)
            # The last call's dialog may still be on the screen for a moment.
            dialog = self.bench.program.wait_window(TITLE, exclude=self.dialogs)
            final = self.session.geometry(dialog)
        self.calls += 1
        self.dialogs.add(dialog)
        # The first place X saw at the dialog's final corner is the hook's move.
        placed = next((g for g in log.places(dialog) if (g.x, g.y) == (final.x, final.y)), None)
        self.assertIsNotNone(placed, f"X reported no place of the dialog at {final}")
        return dialog, placed

    def close_with(self, *keys, text=None):
        """Types text and presses keys in the dialog; returns the bench's report of the call."""
        if text is not None:
            self.session.type(text)
        self.session.key(*keys)
        return self.bench.wait_results(self.calls)[-1]

    def test_opens_centred_over_its_owner_at_every_call(self):
        places = []
        for call in (1, 2):
            _, placed = self.open_dialog()
            places.append(placed)
            if call == 1:
                self.session.keep_screen("open-dialog.png")
            self.assertTrue(self.close_with("Escape")["Cancelled"])
        for call, placed in enumerate(places, start=1):
            with self.subTest(call=call):
                self.assertEqual((placed.x, placed.y), centred_over(WINDOW, placed.width, placed.height),
                                 f"dialog placed at {placed} over the bench at {WINDOW}")

    def test_starts_in_the_documents_folder_listing_only_gifs(self):
        self.open_dialog()
        # Choose the last file type, in case there were more than one; go back
        # through the name box to the file list, then select from its first
        # entry to its last: the name box then names every listed file.
        report = self.close_with("Tab", "End", "shift+Tab", "shift+Tab", "Home", "shift+End", "Return")
        self.assertEqual((report["Directory"], sorted(report["FileNames"])), (DOCUMENTS, sorted(self.GIFS)))

    def test_each_call_returns_the_choice_and_carries_the_name_over(self):
        unique = self.GIFS[2]
        chosen = DOCUMENTS + "\\" + unique
        cases = [
            # (what the user does, keys, text typed first, what comes back)
            ("types a name of the starting folder", ["Return"], unique,
             dict(Cancelled=False, FileCount=1, Directory=DOCUMENTS + "\\", FileNames=[unique])),
            # The name box starts with what the last dialog left: that file's full path.
            ("accepts the name carried over", ["Return"], None,
             dict(Cancelled=False, FileCount=1, Directory=DOCUMENTS + "\\", FileNames=[unique])),
            # Names come back in the order typed, not the list's.
            ("types two quoted names", ["Return"], '"uno.gif" "dos.gif"',
             dict(Cancelled=False, FileCount=2, Directory=DOCUMENTS, FileNames=["uno.gif", "dos.gif"])),
            ("presses Escape", ["Escape"], None,
             dict(Cancelled=True, FileCount=0, Directory="", FileNames=[])),
        ]
        # The buffer each call gets: the name the last dialog left, its code 0,
        # then 2048 characters; it grows no further however many calls come.
        carried = [None, chosen, chosen, DOCUMENTS]
        for call, ((what, keys, text, expected), name) in enumerate(zip(cases, carried), start=1):
            with self.subTest(call=call, user=what):
                self.open_dialog()
                report = self.close_with(*keys, text=text)
                self.assertEqual(report, dict(expected, nMaxFile=2048 + (len(name) + 1 if name else 0)))

    def test_a_new_name_is_returned_once_its_creation_is_agreed(self):
        self.open_dialog()
        self.session.type("nueva.gif")
        self.session.key("Return")
        prompt = self.bench.program.wait_window("Error")
        # Yes is the prompt's default button.
        self.session.key("Return")
        self.bench.program.wait_no_window(prompt)
        report = self.bench.wait_results(1)[-1]
        self.assertEqual((report["Directory"], report["FileNames"]), (DOCUMENTS + "\\", ["nueva.gif"]))


if __name__ == "__main__":
    main()

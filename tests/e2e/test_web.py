#!/usr/bin/python3
"""The web page opener under Wine: one address, handed to the user's browser as it is.

The bench opens the third recommended site, whose address has a path. Wine's
shell passes web addresses on to xdg-open, which the session records.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.bench import ABRIR_PAGINA, Bench  # noqa: E402

URL_RECOMENDADO_3 = "http://www.portalia.example/correo/"


class WebPageOpener(SessionTestCase):
    def test_each_click_opens_the_address_once_and_shows_nothing(self):
        bench = Bench(self.session)
        for clicks in (1, 2):
            with self.subTest(click=clicks):
                bench.click(ABRIR_PAGINA)
                self.assertEqual(self.session.wait_opened(clicks), [URL_RECOMENDADO_3] * clicks)
        # The browser runs late: any further address, or a box of ours, would show by now.
        self.session.settle(1.5)
        self.assertEqual(self.session.opened_urls(), [URL_RECOMENDADO_3] * 2)
        self.assertEqual(bench.program.windows(), [bench.window])


if __name__ == "__main__":
    main()

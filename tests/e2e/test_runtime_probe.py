#!/usr/bin/python3
"""Pieces of the Win32 backend under Wine, one at a time, through the probe program.

The thread pool runs each task of a batch once, on more than one thread,
and hands back the failure of the lowest task. A fixed tool window must have its client size from the moment it is created,
small sizes included (the viewer fits tiny pictures). And a user's picture
reaches Wine's decoder only when it is whole and sane: some files made Wine's
decoder crash the whole process, so each of them must come back as the
loader's error, with the process alive to report it.
"""

import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, builds, main  # noqa: E402
from harness.session import program_path  # noqa: E402


def probe_path():
    return program_path().with_name("velmora_runtime_probe.exe")


def without_colour_table(data):
    """The same GIF with its global colour table taken out: well formed, but colourless."""
    packed = data[10]
    assert packed & 0x80, "convert wrote no global colour table"
    table = 3 * (2 << (packed & 7))
    return data[:10] + bytes([packed & 0x70]) + data[11:13] + data[13 + table:]


def gif(width=8, height=6, global_table=True, image=None):
    """A small GIF: header, optional two-colour table, one image, trailer."""
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80 if global_table else 0, 0, 0)
    if global_table:
        data += b"\x00\x00\x00\xff\xff\xff"
    left, top, w, h = image or (0, 0, width, height)
    data += b"\x2c" + struct.pack("<HHHHB", left, top, w, h, 0)
    data += b"\x02\x02\x44\x01\x00\x3b"
    return data


class RuntimeProbe(SessionTestCase):
    def run_probe(self, *args):
        result = self.session.dir / "probe-result.txt"
        result.unlink(missing_ok=True)
        program = self.session.launch(probe_path(), [r"Z:" + str(result).replace("/", "\\"), *args])
        deadline = time.monotonic() + 20
        while program.is_running() and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertFalse(program.is_running(), "the probe did not end")
        self.assertTrue(result.exists(), f"the probe died without a result (exit {program.returncode})")
        return result.read_text(encoding="utf-8").strip()

    # The pool is the system's threads, semaphore and event: both builds.
    @builds("windows", "windows-x86")
    def test_the_thread_pool_runs_every_task_once_and_returns_their_failure(self):
        # tasks, the failure that comes back (tasks 3 and 7 throw)
        for tasks, failure in ((1, "none"), (2, "none"), (50, "3")):
            with self.subTest(tasks=tasks):
                ran, threads, caught = self.run_probe("thread-pool", str(tasks)).split()[1:]
                self.assertEqual(int(ran), tasks, "each task ran once in each of ten batches")
                self.assertEqual(caught, failure)
                if tasks == 50 and (os.cpu_count() or 1) > 1:
                    self.assertGreater(int(threads), 1, "the helpers took some of the tasks")

    def test_a_small_tool_window_has_its_client_size_from_creation(self):
        for width, height in [(20, 10), (1, 1), (92, 55), (640, 24)]:
            with self.subTest(size=(width, height)):
                self.assertEqual(self.run_probe("client-size", str(width), str(height)),
                                 f"{width} {height}")

    def test_files_the_decoder_cannot_take_come_back_as_errors(self):
        folder = self.session.host_path("C:\\sonda")
        folder.mkdir(exist_ok=True)
        good = folder / "buena.gif"
        subprocess.run(["convert", "-size", "8x6", "xc:#ff0000", f"gif:{good}"], check=True)
        self.assertEqual(self.run_probe("load-picture", "C:\\sonda\\buena.gif"), "picture 8 6")

        cases = {
            "sin-colores.gif": without_colour_table(good.read_bytes()),
            "sin-colores-2.gif": gif(global_table=False),
            "cortada.gif": good.read_bytes()[:-8],
            "enorme.gif": gif(width=65535, height=65535, image=(0, 0, 65535, 65535)),
            "desbordada.gif": gif(image=(4, 4, 60000, 60000)),
            "texto.gif": "Esto no es una imagen.\r\n".encode(),
            "vacia.gif": b"",
        }
        for name, data in cases.items():
            with self.subTest(file=name):
                (folder / name).write_bytes(data)
                result = self.run_probe("load-picture", "C:\\sonda\\" + name)
                self.assertTrue(result.startswith("error "), result)
                self.assertIn("no es una imagen", result)


if __name__ == "__main__":
    main()

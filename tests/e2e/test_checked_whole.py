#!/usr/bin/python3
"""Decided whole, then asked: hostile pictures handed to a running Velmora, under Wine.

Each file is handed over by a second start, as "Open with" does, to a
Velmora that runs already. A GIF whose LZW data is random bytes, an animated
WebP, an APNG, a HEIC photo named .jpg and an AVIF each get a message naming what
they are and no question
(its text and buttons read off the box), and lvback.gif stays byte for byte.
A 50-megapixel progressive JPEG of 2112 scans (each coefficient alone, then
refined ten times: a valid file, made with libjpeg-turbo) is decided within
2 s, and a GIF carrying 63 MB of comment in 258 000 sub-blocks is refused
as fast. The times are printed.
"""

import os
import random
import struct
import subprocess
import sys
import time
import zlib
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import SessionTestCase, main  # noqa: E402
from harness.message_box import read_box  # noqa: E402
from harness.pictures import image_descriptor, make_picture  # noqa: E402
from harness.session import REPO, workdir  # noqa: E402
from harness.wine import time_factor  # noqa: E402

TITLE = "Velmora"
ORIGINAL = b"GIF89a el fondo que traia el Messenger"


def image_data(gif):
    """(start, end) of the first image's LZW sub-blocks, past its code size byte."""
    at = image_descriptor(gif)
    flags = gif[at + 9]
    at += 10 + (3 * (2 << (flags & 7)) if flags & 0x80 else 0) + 1
    end = at
    while gif[end]:
        end += gif[end] + 1
    return at, end


def garbled(gif):
    """The GIF with random bytes in place of its LZW codes, every sub-block's length kept."""
    data = bytearray(gif)
    start, end = image_data(gif)
    rng = random.Random(36)
    at = start
    while at < end:
        length = data[at]
        data[at + 1:at + 1 + length] = bytes(rng.randrange(256) for _ in range(length))
        at += length + 1
    return bytes(data)


def with_comment(gif, sub_blocks, length=255):
    """The GIF with a comment of sub_blocks sub-blocks of length bytes before its image."""
    at = 13 + (3 * (2 << (gif[10] & 7)) if gif[10] & 0x80 else 0)
    comment = b"\x21\xFE" + (bytes([length]) + b"c" * length) * sub_blocks + b"\0"
    return gif[:at] + comment + gif[at:]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def apng(png, width, height):
    """A PNG made an animation of two frames: its image, then the same again."""
    at = 8 + 25  # the signature and the header chunk
    frame = struct.pack(">IIIIHHBB", width, height, 0, 0, 1, 10, 0, 0)
    idat = png.index(b"IDAT") - 4
    length = struct.unpack(">I", png[idat:idat + 4])[0]
    pixels = png[idat + 8:idat + 8 + length]
    return (png[:at] + chunk(b"acTL", struct.pack(">II", 2, 0)) + chunk(b"fcTL", struct.pack(">I", 0) + frame)
            + png[at:idat + 12 + length]
            + chunk(b"fcTL", struct.pack(">I", 1) + frame) + chunk(b"fdAT", struct.pack(">I", 2) + pixels)
            + png[idat + 12 + length:])


def scans_jpeg():
    """The 2112-scan JPEG of 50 megapixels, made once per build folder (it takes about half a minute)."""
    made = workdir() / "pictures" / "scans-8660x5773.jpg"
    if not made.exists():
        made.parent.mkdir(parents=True, exist_ok=True)
        tool = REPO / "build" / "native" / "tests" / "e2e" / "velmora_e2e_scans_jpeg"
        partial = made.with_suffix(f".{os.getpid()}")
        subprocess.run([str(tool), "8660", "5773", "2112", str(partial)], check=True, timeout=300)
        partial.rename(made)
    return made


class CheckedWhole(SessionTestCase):
    builds = ("windows", "windows-x86")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        s = cls.session
        cls.background = s.add_messenger("C:\\msn\\") / "lvback.gif"
        cls.pictures = s.host_path("C:\\fotos")
        cls.pictures.mkdir(exist_ok=True)
        make_picture(cls.pictures / "buena.gif", 64, 48, noise=True)
        good = (cls.pictures / "buena.gif").read_bytes()
        (cls.pictures / "rota.gif").write_bytes(garbled(good))
        (cls.pictures / "comentada.gif").write_bytes(with_comment(good, 258_000))
        frames = [cls.pictures / f"cuadro{i}.png" for i in (1, 2)]
        for colour, frame in zip(("red", "blue"), frames):
            subprocess.run(["convert", "-size", "16x12", f"xc:{colour}", str(frame)], check=True)
        subprocess.run(["convert", "-delay", "20", *map(str, frames), "-loop", "0",
                        str(cls.pictures / "baile.webp")], check=True)
        (cls.pictures / "baile.png").write_bytes(apng(frames[0].read_bytes(), 16, 12))
        (cls.pictures / "capas.jpg").write_bytes(scans_jpeg().read_bytes())
        # A phone's HEIC photo, named as if it were a JPEG, and an AVIF (ImageMagick writes both with libheif).
        subprocess.run(["convert", "-size", "64x48", "gradient:navy-orange", f"heic:{cls.pictures / 'IMG_0001.jpg'}"],
                       check=True)
        subprocess.run(["convert", "-size", "64x48", "gradient:navy-orange", str(cls.pictures / "foto.avif")],
                       check=True)

    def setUp(self):
        super().setUp()
        self.background.write_bytes(ORIGINAL)
        self.kept = self.session.documents() / "Velmora" / "Fondo original del Messenger.gif"
        self.kept.unlink(missing_ok=True)
        self.first = self.session.launch()
        self.main_window = self.first.wait_window(TITLE)

    def hand_over(self, name):
        """Hands C:\\fotos\\name to the running program; (the box it shows, the seconds it took)."""
        started = time.monotonic()
        second = self.session.launch(args=[f"C:\\fotos\\{name}"])
        box = self.first.wait_window(TITLE, exclude={self.main_window}, timeout=30 * time_factor())
        took = time.monotonic() - started
        second.wait_exit()
        return box, took

    def assert_told_not_asked(self, name, said):
        box, took = self.hand_over(name)
        text, buttons = read_box(self.session)
        print(f"{name}: told in {took:.2f} s", file=sys.stderr)
        if buttons != ["Aceptar"]:
            self.session.key("n")  # so that the next case meets no box of this one
            self.first.wait_no_window(box)
            self.fail(f"a question was asked: {text}")
        self.assertIn(said, text)
        self.assertIn("El fondo que tenías sigue como estaba.", text)
        self.session.key("Return")
        self.first.wait_no_window(box)
        self.assertEqual(self.background.read_bytes(), ORIGINAL)
        self.assertFalse(self.kept.exists(), "the messenger's own picture was kept for nothing")
        return took

    def test_what_will_be_refused_is_told_and_never_asked_about(self):
        cases = {
            "rota.gif": "La imagen «C:\\fotos\\rota.gif» está dañada",
            "baile.webp": "«C:\\fotos\\baile.webp» es una imagen WebP animada, y el Messenger solo anima "
                          "imágenes GIF.",
            "baile.png": "«C:\\fotos\\baile.png» es una imagen PNG animada (APNG), y el Messenger solo anima "
                         "imágenes GIF.",
            # Whatever it is called.
            "IMG_0001.jpg": "«C:\\fotos\\IMG_0001.jpg» es una foto HEIC",
            "foto.avif": "«C:\\fotos\\foto.avif» es una imagen AVIF",
        }
        for name, said in cases.items():
            with self.subTest(picture=name):
                self.assert_told_not_asked(name, said)

    def test_hostile_work_is_decided_at_once(self):
        # The time includes the second start itself, under a second of Wine's.
        cases = {
            "capas.jpg": "está guardada en 2112 pasadas (es un JPEG progresivo)",
            # 258 000 of its comment, and what ImageMagick wrote of its own
            "comentada.gif": "trozos, y Velmora admite hasta 16384",
        }
        for name, said in cases.items():
            with self.subTest(picture=name):
                took = self.assert_told_not_asked(name, said)
                self.assertLess(took, 2 * time_factor())

    def test_a_whole_gif_is_still_asked_about_and_copied_as_it_is(self):
        box, _ = self.hand_over("buena.gif")
        text, buttons = read_box(self.session)
        self.assertEqual(buttons, ["Si", "No"])
        self.assertEqual(text, "¿Quieres poner «C:\\fotos\\buena.gif» como fondo del MSN Messenger?")
        self.session.settle(0.3)
        self.session.key("y")
        self.first.wait_no_window(box)
        expected = (self.pictures / "buena.gif").read_bytes()
        self.session.wait(lambda: self.background.read_bytes() == expected, 5, "the GIF in place of lvback.gif")


if __name__ == "__main__":
    main()

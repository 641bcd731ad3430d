"""The mouse pointer's shape on a display, as XFixes reports it.

Wine hands each Win32 cursor to X as a cursor image; its size and hot spot
tell the program's hand (32 x 32, hot spot at the fingertip, 6, 0) from the
system's arrow, and a digest of its pixels tells any two cursors apart (the
arrow from the wait cursor) without knowing either.
"""

import ctypes
import hashlib
from dataclasses import dataclass, field


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


@dataclass(frozen=True)
class CursorShape:
    width: int
    height: int
    hot_x: int
    hot_y: int
    pixels: str = field(default="", repr=False)  # a digest of the image

    def is_hand(self):
        return (self.width, self.height, self.hot_x, self.hot_y) == (32, 32, 6, 0)


def _libraries():
    try:
        x11 = ctypes.CDLL("libX11.so.6")
        xfixes = ctypes.CDLL("libXfixes.so.3")
    except OSError as e:
        raise RuntimeError("libX11 and libXfixes are needed to read the pointer's shape") from e
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_int)]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    return x11, xfixes


def cursor_shape(display_name):
    """The shape of the pointer shown now on the display (":N")."""
    x11, xfixes = _libraries()
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f"cannot open display {display_name}")
    try:
        # The server answers cursor requests only once the version is agreed.
        major, minor = ctypes.c_int(5), ctypes.c_int(0)
        xfixes.XFixesQueryVersion(display, ctypes.byref(major), ctypes.byref(minor))
        image = xfixes.XFixesGetCursorImage(display)
        if not image:
            raise RuntimeError("XFixes gave no cursor image")
        c = image.contents
        argb = b"".join((c.pixels[i] & 0xFFFFFFFF).to_bytes(4, "little") for i in range(c.width * c.height))
        shape = CursorShape(c.width, c.height, c.xhot, c.yhot, hashlib.sha1(argb).hexdigest()[:12])
        x11.XFree(image)
        return shape
    finally:
        x11.XCloseDisplay(display)

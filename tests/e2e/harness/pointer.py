"""The pointer's look on the session's X display, as the XFixes extension gives it.

Wine draws each Windows cursor as an X cursor image; two looks compare equal
when their images are the same, so a test tells the arrow from the wait
cursor without knowing either.
"""

import ctypes
import ctypes.util
import hashlib


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def _libraries():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    return x11, xfixes


def pointer_look(display_name):
    """A short digest of the pointer's image now (its pixels, each 32-bit ARGB)."""
    x11, xfixes = _libraries()
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f"cannot open the display {display_name}")
    try:
        image = xfixes.XFixesGetCursorImage(display)
        if not image:
            raise RuntimeError("the X server gives no cursor image (XFixes)")
        c = image.contents
        pixels = b"".join((c.pixels[i] & 0xFFFFFFFF).to_bytes(4, "little") for i in range(c.width * c.height))
        x11.XFree(image)
        return f"{c.width}x{c.height}:{hashlib.sha1(pixels).hexdigest()[:12]}"
    finally:
        x11.XCloseDisplay(display)

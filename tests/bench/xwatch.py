"""What the benchmark sees of the X server: top-level windows as they are mapped
and destroyed, and single pixels of them, read through Xlib with ctypes; and
the pointer and keys it sends, through the XTEST extension on the same
connection.

Waiting on the server's own events (not polling a tool) and sending input
from this process (not starting xdotool) keeps the measuring cost out of the
times measured.
"""

import ctypes
import ctypes.util
import os
import select
import time

_MAP_NOTIFY = 19
_DESTROY_NOTIFY = 17
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_Z_PIXMAP = 2
_ALL_PLANES = 0xFFFFFFFF


class _WindowEvent(ctypes.Structure):
    # The fields that MapNotify, UnmapNotify and DestroyNotify share.
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("window", _WindowEvent), ("pad", ctypes.c_long * 24)]


class _Attributes(ctypes.Structure):
    # XWindowAttributes, with room to spare.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("rest", ctypes.c_char * 256)]


_IS_VIEWABLE = 2


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def _load():
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Attributes)]
    x.XGetImage.restype = ctypes.c_void_p
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XGetPixel.restype = ctypes.c_ulong
    x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x.XDestroyImage.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                        ctypes.POINTER(ctypes.c_ulong)]
    x.XKeysymToKeycode.restype = ctypes.c_ubyte
    x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XStringToKeysym.restype = ctypes.c_ulong
    x.XStringToKeysym.argtypes = [ctypes.c_char_p]
    return x


def _load_xtest():
    t = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    return t


class Watcher:
    """A connection to one display that hears about every top-level window."""

    def __init__(self, display_name):
        self._x = _load()
        self._xtest = _load_xtest()
        self._display = self._x.XOpenDisplay(display_name.encode())
        if not self._display:
            raise RuntimeError(f"cannot open display {display_name}")
        # A window can go between an event and a look at it: that is no error here.
        self._on_error = _ERROR_HANDLER(lambda display, error: 0)
        self._x.XSetErrorHandler(self._on_error)
        root = self._x.XDefaultRootWindow(self._display)
        self._x.XSelectInput(self._display, root, _SUBSTRUCTURE_NOTIFY_MASK)
        self._x.XSync(self._display, 0)
        self._fd = self._x.XConnectionNumber(self._display)
        self._root = root

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None

    def drain(self):
        """Forgets the events that came so far."""
        self._x.XSync(self._display, 0)
        event = _Event()
        while self._x.XPending(self._display):
            self._x.XNextEvent(self._display, ctypes.byref(event))

    def _next(self, deadline):
        event = _Event()
        while not self._x.XPending(self._display):
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self._fd], [], [], left)
        self._x.XNextEvent(self._display, ctypes.byref(event))
        return event

    def size(self, window):
        attributes = _Attributes()
        if not self._x.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
            return None
        return attributes.width, attributes.height

    def viewable(self, window):
        """Whether the window is mapped and shows; None when it is gone."""
        attributes = _Attributes()
        if not self._x.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
            return None
        return attributes.map_state == _IS_VIEWABLE

    def wait_mapped(self, size, timeout):
        """The next top-level window of this size (width, height) to be mapped, or None."""
        deadline = time.monotonic() + timeout
        while (event := self._next(deadline)) is not None:
            if event.type == _MAP_NOTIFY and self.size(event.window.window) == tuple(size):
                return event.window.window
        return None

    def wait_destroyed(self, window, timeout):
        deadline = time.monotonic() + timeout
        while (event := self._next(deadline)) is not None:
            if event.type == _DESTROY_NOTIFY and event.window.window == window:
                return True
        return False

    def pixel(self, window, x, y):
        """The colour at window pixel (x, y) as 0xRRGGBB, or None when unreadable."""
        image = self._x.XGetImage(self._display, window, x, y, 1, 1, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            return None
        try:
            return self._x.XGetPixel(image, 0, 0) & 0xFFFFFF
        finally:
            self._x.XDestroyImage(image)

    def wait_pixel(self, window, x, y, rgb, timeout, interval=0.001):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.pixel(window, x, y) == rgb:
                return True
            time.sleep(interval)
        return False

    def wait_mapped_any(self, timeout, exclude=()):
        """The next top-level window larger than 1 x 1 to be mapped (not in exclude), or None."""
        deadline = time.monotonic() + timeout
        while (event := self._next(deadline)) is not None:
            if event.type == _MAP_NOTIFY and event.window.window not in exclude:
                size = self.size(event.window.window)
                if size and size[0] > 1 and size[1] > 1:
                    return event.window.window
        return None

    def position(self, window):
        """The window's top left on the screen, or None when it is gone."""
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        if not self._x.XTranslateCoordinates(self._display, window, self._root, 0, 0, ctypes.byref(x),
                                             ctypes.byref(y), ctypes.byref(child)):
            return None
        return x.value, y.value

    def screen_pixel(self, x, y):
        """The colour at screen pixel (x, y) as 0xRRGGBB."""
        return self.pixel(self._root, x, y)

    def wait_until(self, predicate, timeout, interval=0.001):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if predicate():
                return True
            time.sleep(interval)
        return False

    # Input, sent at once: the time it is flushed is the time the user acted.

    def move(self, x, y):
        self._xtest.XTestFakeMotionEvent(self._display, -1, x, y, 0)
        self._x.XFlush(self._display)

    def button(self, pressed, number=1):
        self._xtest.XTestFakeButtonEvent(self._display, number, 1 if pressed else 0, 0)
        self._x.XFlush(self._display)

    def click(self, x, y):
        self._xtest.XTestFakeMotionEvent(self._display, -1, x, y, 0)
        self._xtest.XTestFakeButtonEvent(self._display, 1, 1, 0)
        self._xtest.XTestFakeButtonEvent(self._display, 1, 0, 0)
        self._x.XFlush(self._display)

    def key(self, name):
        code = self._x.XKeysymToKeycode(self._display, self._x.XStringToKeysym(name.encode()))
        self._xtest.XTestFakeKeyEvent(self._display, code, 1, 0)
        self._xtest.XTestFakeKeyEvent(self._display, code, 0, 0)
        self._x.XFlush(self._display)

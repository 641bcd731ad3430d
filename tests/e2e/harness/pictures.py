"""GIF pictures whose place and extent can be read off the screen to the pixel.

Each picture is one fill colour with a marker colour in each corner pixel; a
window shows such a picture exactly when its four corners are on the screen
where the picture's size puts them.
"""

import subprocess

FILL = "#ff0000"
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT = "#ff00ff", "#00ffff", "#ffff00", "#00ff00"


def make_picture(path, width, height, noise=False, see_through=None):
    """Writes a width x height GIF to path (on Linux): the fill, with the corner markers.

    With noise, random pixels in place of the fill: a GIF of about a byte a pixel.
    With see_through, (left, top, width, height), that rectangle has the GIF's
    transparent colour.
    """
    right, bottom = width - 1, height - 1
    hole = []
    if see_through:
        x, y, w, h = see_through
        hole = ["-alpha", "set", "-region", f"{w}x{h}+{x}+{y}", "-alpha", "transparent", "+region"]
    subprocess.run(["convert", "-size", f"{width}x{height}", f"xc:{FILL}", *(["+noise", "Random"] if noise else []),
                    "-fill", TOP_LEFT, "-draw", "point 0,0",
                    "-fill", TOP_RIGHT, "-draw", f"point {right},0",
                    "-fill", BOTTOM_LEFT, "-draw", f"point 0,{bottom}",
                    "-fill", BOTTOM_RIGHT, "-draw", f"point {right},{bottom}",
                    *hole, f"gif:{path}"], check=True)


def fit_problem(session, window, width, height):
    """None when window's client area is exactly a width x height picture, else what is wrong.

    The client area's left and top are where the picture's top-left marker is;
    its right and bottom follow from the frame, which Wine draws as wide on the
    right and at the bottom as on the left.
    """
    g = session.geometry(window)
    shot = session.grab(g.x, g.y, g.width, g.height)
    corner = next(((x, y) for y in range(g.y, g.y + min(g.height, 64)) for x in range(g.x, g.x + min(g.width, 64))
                   if shot.pixel(x, y) == TOP_LEFT), None)
    if corner is None:
        return f"no picture in the corner of the window {g}"
    left, top = corner
    right, bottom = left + width - 1, top + height - 1
    if right >= g.x + g.width or bottom >= g.y + g.height:
        return f"the window {g} is too small for a {width}x{height} picture at {left},{top}"
    corners = [shot.pixel(x, y) for x, y in [(left, top), (right, top), (left, bottom), (right, bottom)]]
    if corners != [TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT]:
        return f"the picture is not whole on the screen: corners {corners}"
    frame = left - g.x
    if frame <= 0 or (g.x + g.width - 1 - right, g.y + g.height - 1 - bottom) != (frame, frame):
        return f"client area not {width}x{height}: window {g}, picture at {left},{top}"
    return None


def image_descriptor(gif):
    """Where the first image's descriptor starts, past the colour table and any extensions."""
    at = 13 + (3 * (2 << (gif[10] & 7)) if gif[10] & 0x80 else 0)
    while gif[at] == 0x21:
        at += 2
        while gif[at]:
            at += gif[at] + 1
        at += 1
    assert gif[at] == 0x2C, "no image where one was expected"
    return at

"""Pictures in the colour spaces cameras and editors write, and how far a picture's colours are from a scene.

A test picture is an sRGB scene converted into another space with numpy, from the space's published
primaries, white and transfer curve, then stored with what tells a reader that space: an ICC profile
made here from the same numbers (in a JPEG's APP2, a PNG's iCCP) or a PNG's gAMA and cHRM. Its
correct sRGB rendering is the scene again, so a reader that honours the file shows the scene, and one
that reads the stored values as sRGB shows it off by as much as the spaces differ.

Distance is CIEDE2000 (Sharma, Wu and Dalal, 2005) between CIELAB colours of sRGB pixels, D65 white;
check_ciede2000() holds the formula to pairs the paper publishes.
"""

import struct
import subprocess
import tempfile
import zlib
from dataclasses import dataclass

import numpy as np

CONVERT = "/usr/bin/convert"  # /usr/local/bin/convert may be another program

D65 = (0.3127, 0.3290)
# The PCS white of ICC profiles, which a D50 space's own white is taken to be.
D50_XYZ = np.array([0.9642, 1.0, 0.8249])


@dataclass(frozen=True)
class Space:
    name: str
    primaries: tuple  # (x, y) of red, green and blue
    white: tuple  # (x, y), or None for the ICC's D50
    gamma: float | None  # a pure power curve; None for sRGB's curve

    def white_xyz(self):
        if self.white is None:
            return D50_XYZ
        x, y = self.white
        return np.array([x / y, 1.0, (1 - x - y) / y])

    def to_xyz(self):
        """The matrix from linear RGB to XYZ under the space's own white, Y of white 1."""
        columns = np.array([[x / y, 1.0, (1 - x - y) / y] for x, y in self.primaries]).T
        scale = np.linalg.solve(columns, self.white_xyz())
        return columns * scale

    def decode(self, v):
        v = np.clip(v, 0.0, 1.0)
        if self.gamma is not None:
            return v ** self.gamma
        return np.where(v <= 0.04045, v / 12.92, ((v + 0.055) / 1.055) ** 2.4)

    def encode(self, v):
        v = np.clip(v, 0.0, 1.0)
        if self.gamma is not None:
            return v ** (1 / self.gamma)
        return np.where(v <= 0.0031308, v * 12.92, 1.055 * v ** (1 / 2.4) - 0.055)


SRGB = Space("sRGB", ((0.64, 0.33), (0.30, 0.60), (0.15, 0.06)), D65, None)
DISPLAY_P3 = Space("Display P3", ((0.680, 0.320), (0.265, 0.690), (0.150, 0.060)), D65, None)
ADOBE_RGB = Space("Adobe RGB (1998)", ((0.64, 0.33), (0.21, 0.71), (0.15, 0.06)), D65, 563 / 256)
PROPHOTO = Space("ProPhoto RGB", ((0.7347, 0.2653), (0.1596, 0.8404), (0.0366, 0.0001)), None, 1.8)
# What a PNG of gAMA 1/1.8 with cHRM of sRGB's primaries says it is.
GAMMA_18 = Space("gamma 1.8, sRGB primaries", SRGB.primaries, D65, 100000 / 55556)

# Bradford's cone response, the adaptation ICC profiles use between whites.
BRADFORD = np.array([[0.8951, 0.2664, -0.1614], [-0.7502, 1.7135, 0.0367], [0.0389, -0.0685, 1.0296]])


def adaptation(source_white, target_white):
    cone_source, cone_target = BRADFORD @ source_white, BRADFORD @ target_white
    return np.linalg.inv(BRADFORD) @ np.diag(cone_target / cone_source) @ BRADFORD


def convert_space(values, source, target):
    """Encoded values in [0, 1], (..., 3), from one space into another, relative colorimetric."""
    matrix = (np.linalg.inv(target.to_xyz()) @ adaptation(source.white_xyz(), target.white_xyz()) @
              source.to_xyz())
    return target.encode(source.decode(np.asarray(values, dtype=np.float64)) @ matrix.T)


def quantised(values, bits):
    top = (1 << bits) - 1
    return np.rint(np.clip(values, 0, 1) * top).astype(np.uint16 if bits > 8 else np.uint8)


# ICC profiles (version 4, display class, matrix and curves), enough for any reader of profiles.

def _s15(value):
    return struct.pack(">i", int(round(value * 65536)))


def _xyz(values):
    return b"XYZ \0\0\0\0" + b"".join(_s15(v) for v in values)


def _text(text):
    utf16 = text.encode("utf-16-be")
    return b"mluc\0\0\0\0" + struct.pack(">II4sII", 1, 12, b"enUS", len(utf16), 28) + utf16


def _curve(space):
    if space.gamma is not None:
        return b"para\0\0\0\0" + struct.pack(">HH", 0, 0) + _s15(space.gamma)
    return b"para\0\0\0\0" + struct.pack(">HH", 3, 0) + b"".join(
        _s15(v) for v in (2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045))


def icc_profile(space):
    to_pcs = adaptation(space.white_xyz(), D50_XYZ)
    colorants = to_pcs @ space.to_xyz()
    curve = _curve(space)
    tags = [(b"desc", _text(space.name)), (b"cprt", _text("No copyright, use freely")),
            (b"wtpt", _xyz(D50_XYZ)),
            (b"chad", b"sf32\0\0\0\0" + b"".join(_s15(v) for v in to_pcs.flatten())),
            (b"rXYZ", _xyz(colorants[:, 0])), (b"gXYZ", _xyz(colorants[:, 1])),
            (b"bXYZ", _xyz(colorants[:, 2])), (b"rTRC", curve), (b"gTRC", curve), (b"bTRC", curve)]
    offset = 128 + 4 + 12 * len(tags)
    table, data, placed = b"", b"", {}
    for signature, body in tags:
        if body not in placed:  # the three curves share one body
            placed[body] = offset + len(data)
            data += body + b"\0" * (-len(body) % 4)
        table += struct.pack(">4sII", signature, placed[body], len(body))
    size = offset + len(data)
    header = (struct.pack(">I4sI4s4s4s", size, b"", 0x04300000, b"mntr", b"RGB ", b"XYZ ") +
              struct.pack(">6H", 2020, 1, 1, 0, 0, 0) + b"acsp" + b"\0" * 24 + struct.pack(">I", 0) +
              _s15(D50_XYZ[0]) + _s15(D50_XYZ[1]) + _s15(D50_XYZ[2]) + b"\0" * 4 + b"\0" * 16 + b"\0" * 28)
    assert len(header) == 128, len(header)
    return header + struct.pack(">I", len(tags)) + table + data


# Files, written byte by byte where the colour's chunks and segments must be exactly these.

def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png_bytes(values, chunks=()):
    """An RGB PNG of (h, w, 3) uint8 or uint16 pixels, with the (type, body) chunks before its data."""
    height, width = values.shape[:2]
    depth = 16 if values.dtype == np.uint16 else 8
    rows = values.astype(">u2" if depth == 16 else np.uint8).reshape(height, -1).view(np.uint8)
    raw = np.hstack([np.zeros((height, 1), np.uint8), rows]).tobytes()
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, 2, 0, 0, 0)) +
            b"".join(_chunk(kind, body) for kind, body in chunks) + _chunk(b"IDAT", zlib.compress(raw, 6)) +
            _chunk(b"IEND", b""))


def iccp_chunk(profile, name=b"ICC profile"):
    return b"iCCP", name + b"\0\0" + zlib.compress(profile)


def gama_chrm_chunks(space):
    """gAMA and cHRM as the PNG standard writes them, in units of 1/100000."""
    gama = struct.pack(">I", int(round(100000 / space.gamma)))
    chrm = struct.pack(">8I", *(int(round(v * 100000)) for v in (*space.white, *sum(space.primaries, ()))))
    return [(b"gAMA", gama), (b"cHRM", chrm)]


def jpeg_bytes(values, quality=92, profile=None):
    """A JPEG of (h, w, 3) uint8 pixels by ImageMagick, with the profile in an APP2 after its start."""
    height, width = values.shape[:2]
    jpeg = subprocess.run([CONVERT, "-size", f"{width}x{height}", "-depth", "8", "rgb:-", "-strip",
                           "-quality", str(quality), "jpg:-"], input=values.tobytes(), check=True,
                          capture_output=True).stdout
    if profile is None:
        return jpeg
    assert len(profile) < 65000, "one APP2 segment"
    body = b"ICC_PROFILE\0" + bytes([1, 1]) + profile
    return jpeg[:2] + b"\xff\xe2" + struct.pack(">H", len(body) + 2) + body + jpeg[2:]


def without_colour(data):
    """The same file, its colour said nothing of: a JPEG's ICC segments, a PNG's iCCP, sRGB, gAMA, cHRM."""
    if data.startswith(b"\x89PNG"):
        out, at = [data[:8]], 8
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            end = at + 12 + length
            if kind not in (b"iCCP", b"sRGB", b"gAMA", b"cHRM"):
                out.append(data[at:end])
            at = end
        return b"".join(out)
    assert data.startswith(b"\xff\xd8"), "a JPEG or a PNG"
    out, at = [data[:2]], 2
    while data[at + 1] != 0xDA:  # up to the first scan, where the segments end
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        segment = data[at:at + 2 + length]
        if not (data[at + 1] == 0xE2 and segment[4:16] == b"ICC_PROFILE\0"):
            out.append(segment)
        at += 2 + length
    return b"".join(out) + data[at:]


# The test pictures: each an sRGB scene stored in another space.

@dataclass(frozen=True)
class Kind:
    name: str  # of the file, with its extension
    label: str  # in tables and messages
    space: Space
    bits: int  # stored per channel
    marked_by: str  # "icc" or "gama+chrm"

    def make(self, scene):
        """The file's bytes: scene, (h, w, 3) sRGB uint8, converted into this kind and marked."""
        values = quantised(convert_space(scene / 255.0, SRGB, self.space), self.bits)
        if self.name.endswith(".jpg"):
            return jpeg_bytes(values, 92, icc_profile(self.space))
        chunks = [iccp_chunk(icc_profile(self.space))] if self.marked_by == "icc" else gama_chrm_chunks(self.space)
        return png_bytes(values, chunks)

    def rendered(self, path):
        """The file's correct sRGB rendering, floats in [0, 1]: by LittleCMS through ImageMagick for a
        profile, by numpy from the stored values for gAMA and cHRM, which ImageMagick does not apply."""
        if self.marked_by == "icc":
            return pixels(path, profile=icc_profile(SRGB))
        return convert_space(pixels(path), self.space, SRGB)


P3_JPEG = Kind("p3.jpg", "Display P3 JPEG", DISPLAY_P3, 8, "icc")
ADOBE_JPEG = Kind("adobe-rgb.jpg", "Adobe RGB JPEG", ADOBE_RGB, 8, "icc")
GAMMA_PNG = Kind("gamma-1.8.png", "PNG gAMA 1/1.8", GAMMA_18, 8, "gama+chrm")
PROPHOTO_PNG = Kind("prophoto-16.png", "ProPhoto 16-bit PNG", PROPHOTO, 16, "icc")
KINDS = (P3_JPEG, ADOBE_JPEG, GAMMA_PNG, PROPHOTO_PNG)


def pixels(path, profile=None):
    """A file's first picture as floats in [0, 1], (h, w, 3): its stored values as ImageMagick reads them,
    or with a profile, converted from the file's own into that one."""
    info = subprocess.run([CONVERT, f"{path}[0]", "-format", "%w %h", "info:"], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(info[0]), int(info[1])
    with tempfile.NamedTemporaryFile(suffix=".icc") as icc:
        command = [CONVERT, f"{path}[0]"]
        if profile is not None:
            icc.write(profile)
            icc.flush()
            command += ["-profile", icc.name]
        raw = subprocess.run(command + ["-depth", "16", "-endian", "MSB", "rgb:-"], check=True,
                             capture_output=True).stdout
    return np.frombuffer(raw, dtype=">u2").reshape(height, width, 3) / 65535.0


# CIEDE2000.

def lab(srgb):
    """CIELAB, D65 white, of sRGB values in [0, 1], (..., 3)."""
    xyz = SRGB.decode(np.asarray(srgb, dtype=np.float64)) @ SRGB.to_xyz().T / SRGB.white_xyz()
    f = np.where(xyz > (6 / 29) ** 3, np.cbrt(xyz), xyz / (3 * (6 / 29) ** 2) + 4 / 29)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], -1)


def ciede2000(lab1, lab2):
    """CIEDE2000 between CIELAB colours, (..., 3) each; kL = kC = kH = 1."""
    L1, a1, b1 = np.moveaxis(np.asarray(lab1, dtype=np.float64), -1, 0)
    L2, a2, b2 = np.moveaxis(np.asarray(lab2, dtype=np.float64), -1, 0)
    c_mean7 = ((np.hypot(a1, b1) + np.hypot(a2, b2)) / 2) ** 7
    g = 0.5 * (1 - np.sqrt(c_mean7 / (c_mean7 + 25.0 ** 7)))
    a1, a2 = a1 * (1 + g), a2 * (1 + g)
    c1, c2 = np.hypot(a1, b1), np.hypot(a2, b2)
    h1 = np.where(c1 == 0, 0, np.degrees(np.arctan2(b1, a1)) % 360)
    h2 = np.where(c2 == 0, 0, np.degrees(np.arctan2(b2, a2)) % 360)
    both = c1 * c2 != 0
    dh = h2 - h1
    dh = np.where(dh > 180, dh - 360, np.where(dh < -180, dh + 360, dh))
    dh = np.where(both, dh, 0)
    dL, dC = L2 - L1, c2 - c1
    dH = 2 * np.sqrt(c1 * c2) * np.sin(np.radians(dh / 2))
    L_mean, c_mean = (L1 + L2) / 2, (c1 + c2) / 2
    h_sum = h1 + h2
    h_mean = np.where(np.abs(h1 - h2) <= 180, h_sum / 2, np.where(h_sum < 360, (h_sum + 360) / 2, (h_sum - 360) / 2))
    h_mean = np.where(both, h_mean, h_sum)
    t = (1 - 0.17 * np.cos(np.radians(h_mean - 30)) + 0.24 * np.cos(np.radians(2 * h_mean)) +
         0.32 * np.cos(np.radians(3 * h_mean + 6)) - 0.20 * np.cos(np.radians(4 * h_mean - 63)))
    s_l = 1 + 0.015 * (L_mean - 50) ** 2 / np.sqrt(20 + (L_mean - 50) ** 2)
    s_c = 1 + 0.045 * c_mean
    s_h = 1 + 0.015 * c_mean * t
    c_mean7 = c_mean ** 7
    r_t = (-2 * np.sqrt(c_mean7 / (c_mean7 + 25.0 ** 7)) *
           np.sin(np.radians(60 * np.exp(-(((h_mean - 275) / 25) ** 2)))))
    return np.sqrt((dL / s_l) ** 2 + (dC / s_c) ** 2 + (dH / s_h) ** 2 + r_t * (dC / s_c) * (dH / s_h))


def mean_ciede2000(srgb1, srgb2):
    """The mean CIEDE2000 over the pixels of two sRGB pictures of one size, values in [0, 1]."""
    if srgb1.shape != srgb2.shape:
        raise ValueError(f"pictures of {srgb1.shape[1]} x {srgb1.shape[0]} and {srgb2.shape[1]} x {srgb2.shape[0]}")
    return float(np.mean(ciede2000(lab(srgb1), lab(srgb2))))


# Pairs of Sharma, Wu and Dalal's table 1 (L, a, b; L, a, b; their CIEDE2000), chosen for the
# branches they take: hues on either side of 0 and 180 degrees, achromatic colours, large differences.
SHARMA_PAIRS = (
    ((50.0000, 2.6772, -79.7751), (50.0000, 0.0000, -82.7485), 2.0425),
    ((50.0000, -1.3802, -84.2814), (50.0000, 0.0000, -82.7485), 1.0000),
    ((50.0000, 0.0000, 0.0000), (50.0000, -1.0000, 2.0000), 2.3669),
    ((50.0000, -1.0000, 2.0000), (50.0000, 0.0000, 0.0000), 2.3669),
    ((50.0000, 2.4900, -0.0010), (50.0000, -2.4900, 0.0009), 7.1792),
    ((50.0000, 2.4900, -0.0010), (50.0000, -2.4900, 0.0011), 7.2195),
    ((50.0000, -0.0010, 2.4900), (50.0000, 0.0009, -2.4900), 4.8045),
    ((50.0000, -0.0010, 2.4900), (50.0000, 0.0011, -2.4900), 4.7461),
    ((50.0000, 2.5000, 0.0000), (73.0000, 25.0000, -18.0000), 27.1492),
    ((50.0000, 2.5000, 0.0000), (56.0000, -27.0000, -3.0000), 31.9030),
    ((60.2574, -34.0099, 36.2677), (60.4626, -34.1751, 39.4387), 1.2644),
    ((90.8027, -2.0831, 1.4410), (91.1528, -1.6435, 0.0447), 1.4441),
    ((2.0776, 0.0795, -1.1350), (0.9033, -0.0636, -0.5514), 0.9082),
)


def check_ciede2000():
    """Raises AssertionError unless ciede2000 gives the paper's figures, to its four decimals."""
    first = np.array([p[0] for p in SHARMA_PAIRS])
    second = np.array([p[1] for p in SHARMA_PAIRS])
    expected = np.array([p[2] for p in SHARMA_PAIRS])
    got = ciede2000(first, second)
    wrong = [(i, float(g), e) for i, (g, e) in enumerate(zip(got, expected)) if abs(g - e) > 0.00005]
    reversed_ = ciede2000(second, first)
    assert not wrong, f"CIEDE2000 off Sharma's figures (pair, got, published): {wrong}"
    assert np.allclose(got, reversed_), "CIEDE2000 is not symmetric"

#!/usr/bin/python3
"""`make bench`: how close to a photograph, and how fast, our 256-colour GIFs are, beside pngquant's and ImageMagick's.

Each picture is made into 256 colours by:
- ours: our quantiser and GIF writer (tests/bench/convert.cpp, `velmora_bench_convert`,
  built optimised), given the pixels raw;
- pngquant (Debian's, libimagequant, two threads): `pngquant 256`, and `pngquant --nofs 256`
  (no dithering);
- ImageMagick, with its options in the order it reads them: `convert in.png -dither
  FloydSteinberg -colors 256 out.gif`, and `convert in.png +dither -colors 256 out.gif`;
- the system's own encoder under Wine (tests/bench/gdiplus_gif, the `windows` preset): GDI+'s
  GIF encoder, or where GDI+ cannot save one, WIC's; left out with --no-gdiplus.
pngquant and ImageMagick read a PNG of the picture's pixels (as ImageMagick decodes it).

Each result is read back by ImageMagick and compared with the picture's pixels:
- PSNR over the R, G and B of every pixel, in dB;
- PSNR after a Gaussian blur of sigma 1 of both pictures (the picture seen from a distance:
  bands and shifts of colour count, dither noise hardly);
- SSIM (Wang et al.: Gaussian window of sigma 1.5, C1 = (0.01 x 255)^2, C2 = (0.03 x 255)^2)
  of each of R, G and B, averaged; edges extended by their last pixel.

Times: the wall time of each whole command, the median of --rounds rounds; in each round every
method of a picture runs in turn, one after another, so they meet the same load. Ours reads
raw pixels; pngquant and ImageMagick decode a PNG and write their file.

The pictures: every JPEG of mate-backgrounds' nature/ folder (twelve photographs of 1.3 to
4.9 megapixels); faces and skin, and a smooth sky, from scikit-image's sample photographs
(python3-skimage: astronaut, rocket at dusk, coffee) and matplotlib's (python-matplotlib-data:
grace_hopper); and the 24-megapixel case, mate-backgrounds' largest picture (Elephants,
5640 x 3172, a painting) scaled to 6000 x 4000 and saved as a JPEG of quality 92.

Goals: ours ahead of pngquant's default on each of the three means over the pictures by a
clear margin (MARGINS: 0.3 dB of PSNR, 0.3 dB after the blur, 0.005 of SSIM), ahead of it on
SSIM on at least three of the four pictures with faces (FACES), in at most half its total
time; our mean PSNR above ImageMagick's with dithering and above the system encoder's (not
judged where it wrote no GIF). The tables show each margin and each face's SSIM beside its
goal. Exits non-zero when one is missed.

    tests/bench/convert_quality.py [--ours PATH] [--rounds N] [--no-gdiplus] [--keep DIR]

The converter is build/native's unless --ours or VELMORA_BENCH_CONVERT names another.
"""

import argparse
import datetime
import glob
import os
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

CONVERT = "/usr/bin/convert"  # /usr/local/bin/convert may be another program
PNGQUANT = "/usr/bin/pngquant"
SKIMAGE = "/usr/lib/python3/dist-packages/skimage/data"
PHOTOS = (sorted(glob.glob("/usr/share/backgrounds/mate/nature/*.jpg")) +
          [f"{SKIMAGE}/astronaut.png", f"{SKIMAGE}/rocket.jpg", f"{SKIMAGE}/coffee.png",
           "/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg"])
LARGE_SOURCE = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg"
LARGE_SIZE = (6000, 4000)
OURS = Path(os.environ.get("VELMORA_BENCH_CONVERT",
                           REPO / "build" / "native" / "tests" / "bench" / "velmora_bench_convert"))
GDIPLUS = REPO / "build" / "windows" / "velmora_bench_gdiplus_gif.exe"
GDIPLUS_STATUS = {1: "GenericError", 2: "InvalidParameter", 3: "OutOfMemory", 6: "NotImplemented",
                  7: "Win32Error", 10: "FileNotFound", 13: "UnknownImageFormat"}

# How far ahead of pngquant's default our means must be, and on how many of the faces our
# SSIM must be above its.
MARGINS = {"psnr": 0.3, "blurred": 0.3, "ssim": 0.005}
FACES = ("astronaut", "rocket", "coffee", "grace_hopper")
FACES_AHEAD = 3

# The methods, in the table's order: name, how the command line is made from (input PNG, raw
# pixels, width, height, output).
METHODS = {
    "Velmora": lambda png, raw, w, h, out: [str(OURS), str(w), str(h), str(raw), str(out) + ".gif"],
    "pngquant": lambda png, raw, w, h, out: [PNGQUANT, "--force", "--output", str(out) + ".png",
                                             "256", str(png)],
    "pngquant --nofs": lambda png, raw, w, h, out: [PNGQUANT, "--nofs", "--force", "--output",
                                                    str(out) + ".png", "256", str(png)],
    "ImageMagick FS": lambda png, raw, w, h, out: [CONVERT, str(png), "-dither", "FloydSteinberg",
                                                   "-colors", "256", str(out) + ".gif"],
    "ImageMagick +dither": lambda png, raw, w, h, out: [CONVERT, str(png), "+dither", "-colors",
                                                        "256", str(out) + ".gif"],
}


@dataclass
class Result:
    psnr: float | None = None
    blurred: float | None = None
    ssim: float | None = None
    ms: float | None = None
    note: str = ""
    writer: str = ""  # the system encoder that wrote the GIF: "GDI+" or "WIC"


@dataclass
class Photo:
    name: str
    path: Path
    width: int = 0
    height: int = 0
    results: dict = field(default_factory=dict)


def rgba(path):
    """The picture's pixels as ImageMagick decodes them: (height, width, 4) bytes."""
    size = subprocess.run([CONVERT, str(path) + "[0]", "-format", "%w %h", "info:"], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run([CONVERT, str(path) + "[0]", "-depth", "8", "rgba:-"], check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.uint8).reshape(height, width, 4)


def gaussian(plane, sigma, radius):
    """A separable Gaussian blur of a float32 plane, edges extended by their last pixel."""
    taps = np.exp(-np.arange(-radius, radius + 1) ** 2 / (2 * sigma * sigma))
    taps = (taps / taps.sum()).astype(np.float32)
    height, width = plane.shape
    padded = np.pad(plane, ((0, 0), (radius, radius)), mode="edge")
    across = sum(t * padded[:, i:i + width] for i, t in enumerate(taps))
    padded = np.pad(across, ((radius, radius), (0, 0)), mode="edge")
    return sum(t * padded[i:i + height, :] for i, t in enumerate(taps))


def scores(original, decoded):
    """PSNR, PSNR after a blur of sigma 1, and SSIM averaged over R, G and B."""
    c1, c2 = (0.01 * 255) ** 2, (0.03 * 255) ** 2
    squared = blurred = ssim = 0.0
    for ch in range(3):
        x = original[:, :, ch].astype(np.float32)
        y = decoded[:, :, ch].astype(np.float32)
        squared += float(np.mean(np.square(x - y, dtype=np.float64)))
        blurred += float(np.mean(np.square(gaussian(x, 1, 4) - gaussian(y, 1, 4), dtype=np.float64)))
        mx, my = gaussian(x, 1.5, 5), gaussian(y, 1.5, 5)
        vx = gaussian(x * x, 1.5, 5) - mx * mx
        vy = gaussian(y * y, 1.5, 5) - my * my
        cxy = gaussian(x * y, 1.5, 5) - mx * my
        ssim += float(np.mean(((2 * mx * my + c1) * (2 * cxy + c2)) /
                              ((mx * mx + my * my + c1) * (vx + vy + c2)), dtype=np.float64))

    def db(mse):
        return float("inf") if mse == 0 else 10 * np.log10(255 * 255 / mse)
    return db(squared / 3), db(blurred / 3), ssim / 3


def measure(original, path):
    decoded = rgba(path)
    if decoded.shape != original.shape:
        raise RuntimeError(f"{path} is {decoded.shape[1]} x {decoded.shape[0]}, "
                           f"not {original.shape[1]} x {original.shape[0]}")
    return scores(original, decoded)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def run_system(photos, originals, work):
    """All photographs through one Wine process, GDI+ and else WIC; a Result for each."""
    from harness import Session  # noqa: E402 (the harness is only needed here)

    args = []
    for p in photos:
        args += [windows_path(p.path), windows_path(work / f"{p.name}.system.gif")]
    with Session("convert-quality") as session:
        output = session.wine(str(GDIPLUS), *args, timeout=1800)
    # "<GDI+ load> <GDI+ save> <ms> <writer> [why WIC wrote nothing]", one a
    # picture; Wine's own messages may come in between.
    lines = [line.split(maxsplit=4) for line in output.splitlines() if line.strip()]
    lines = [line for line in lines
             if len(line) >= 4 and line[0].lstrip("-").isdigit() and line[1].lstrip("-").isdigit()
             and line[3] in ("GDI+", "WIC", "none")]
    results = {}
    for p, line in zip(photos, lines):
        load, save, ms, writer = int(line[0]), int(line[1]), float(line[2]), line[3]
        gdiplus = (f"GDI+ loaded the JPEG, saving as GIF failed, status {save} "
                   f"({GDIPLUS_STATUS.get(save, '?')})" if load == 0 else
                   f"GDI+ could not load the JPEG, status {load} ({GDIPLUS_STATUS.get(load, '?')})")
        if writer == "GDI+":
            results[p.name] = Result(*measure(originals[p.name], work / f"{p.name}.system.gif"), ms=ms, writer=writer)
        elif writer == "WIC":
            results[p.name] = Result(*measure(originals[p.name], work / f"{p.name}.system.gif"), ms=ms, note=gdiplus, writer=writer)
        else:
            wic = line[4] if len(line) > 4 else "no reason given"
            results[p.name] = Result(note=f"{gdiplus}; WIC: {wic}")
    for p in photos[len(lines):]:
        results[p.name] = Result(note="no answer from the system encoder's program")
    return results


def fmt(value, digits):
    return "—" if value is None else f"{value:.{digits}f}"


def table(header, rows):
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    for r in [header, tuple("-" * w for w in widths)] + rows:
        print("| " + " | ".join(cell.ljust(w) for cell, w in zip(r, widths)) + " |")


def main():
    global OURS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ours", type=Path, help="the converter to measure (velmora_bench_convert)")
    parser.add_argument("--rounds", type=int, default=3, help="timed rounds; each time is their median")
    parser.add_argument("--no-gdiplus", action="store_true",
                        help="leave out the system encoder (GDI+ or WIC) under Wine")
    parser.add_argument("--keep", type=Path, help="write the results to this folder and keep them")
    args = parser.parse_args()
    if args.ours:
        OURS = args.ours.resolve()

    missing = [p for p in PHOTOS if not Path(p).is_file()]
    if missing:
        sys.exit(f"missing pictures ({', '.join(missing)}): install mate-backgrounds, python3-skimage "
                 "and python-matplotlib-data (scripts/install-deps.sh)")
    if not Path(PNGQUANT).is_file():
        sys.exit(f"{PNGQUANT} is missing: install pngquant (scripts/install-deps.sh)")
    for exe, how in ((OURS, "the native preset"), (GDIPLUS, "the windows preset")):
        if not exe.is_file() and not (exe == GDIPLUS and args.no_gdiplus):
            sys.exit(f"{exe} is missing: build it with {how} (make bench builds both)")

    methods = list(METHODS)
    with tempfile.TemporaryDirectory(prefix="velmora-convert-") as temp:
        work = args.keep or Path(temp)
        work.mkdir(parents=True, exist_ok=True)
        photos = [Photo(Path(p).stem, Path(p)) for p in PHOTOS]
        large = Photo("24-megapixel", work / "large.jpg")
        subprocess.run([CONVERT, LARGE_SOURCE, "-resize", f"{LARGE_SIZE[0]}x{LARGE_SIZE[1]}!",
                        "-quality", "92", str(large.path)], check=True)
        photos.append(large)

        load_before = os.getloadavg()[0]
        originals = {}
        times = {(p.name, m): [] for p in photos for m in methods}
        for p in photos:
            original = rgba(p.path)
            p.height, p.width = original.shape[:2]
            originals[p.name] = original
            (work / f"{p.name}.rgba").write_bytes(original.tobytes())
            subprocess.run([CONVERT, str(p.path) + "[0]", f"PNG24:{work / p.name}.png"], check=True)
        for round_ in range(args.rounds):
            for p in photos:
                # Each round starts the picture's methods at another one.
                for m in methods[round_ % len(methods):] + methods[:round_ % len(methods)]:
                    out = work / f"{p.name}.{m.replace(' ', '_')}"
                    command = METHODS[m](work / f"{p.name}.png", work / f"{p.name}.rgba",
                                         p.width, p.height, out)
                    start = time.monotonic()
                    subprocess.run(command, check=True, capture_output=True)
                    times[(p.name, m)].append((time.monotonic() - start) * 1000)
        for p in photos:
            for m in methods:
                out = work / f"{p.name}.{m.replace(' ', '_')}"
                out = out.with_name(out.name + (".png" if m.startswith("pngquant") else ".gif"))
                p.results[m] = Result(*measure(originals[p.name], out),
                                      ms=statistics.median(times[(p.name, m)]))
            r = p.results
            print(f"  {p.name:14} " + "   ".join(
                f"{m} {r[m].psnr:5.2f} {r[m].blurred:5.2f} {r[m].ssim:.4f} {r[m].ms:5.0f} ms"
                for m in ("Velmora", "pngquant")), file=sys.stderr)
        if args.no_gdiplus:
            system = {p.name: Result(note="left out (--no-gdiplus)") for p in photos}
        else:
            system = run_system(photos, originals, work)
        for p in photos:
            p.results["system"] = system[p.name]
        originals.clear()

    writers = [w for w in ("GDI+", "WIC") if any(p.results["system"].writer == w for p in photos)]
    system_name = f"system ({'/'.join(writers)})" if writers else "system"
    tools = methods + ["system"]

    def mean(tool, what):
        values = [getattr(p.results[tool], what) for p in photos]
        return None if any(v is None for v in values) else sum(values) / len(values)

    def total(tool):
        values = [p.results[tool].ms for p in photos]
        return None if any(v is None for v in values) else sum(values)

    print(f"Measured {datetime.date.today().isoformat()}: {len(photos)} pictures; each metric against "
          f"ImageMagick's decoding of the picture; times the median of {args.rounds} rounds, each "
          f"method's whole command; load average {load_before:.1f} before, {os.getloadavg()[0]:.1f} "
          f"after.\n")
    reference = total("pngquant")
    rows = []
    for t in tools:
        name = system_name if t == "system" else t
        time_ = total(t)
        rows.append((name, fmt(mean(t, "psnr"), 2), fmt(mean(t, "blurred"), 2), fmt(mean(t, "ssim"), 4),
                     fmt(time_, 0), fmt(None if time_ is None else time_ / reference, 2)))
    ahead = {what: mean("Velmora", what) - mean("pngquant", what) for what in MARGINS}
    rows.append(("Velmora − pngquant (goal)",) + tuple(
        f"{ahead[what]:+.{digits}f} (≥ {MARGINS[what]:.{digits}f})"
        for what, digits in (("psnr", 2), ("blurred", 2), ("ssim", 4))) +
        ("", "(≤ 0.50)"))
    table(("Mean over the pictures", "PSNR dB", "PSNR after blur dB", "SSIM", "total ms",
           "time / pngquant's"), rows)
    print()
    rows = []
    for p in photos:
        r = p.results
        rows.append((p.name, f"{p.width}x{p.height}") + tuple(
            f"{fmt(r[m].psnr, 2)} / {fmt(r[m].blurred, 2)} / {fmt(r[m].ssim, 4)}"
            for m in ("Velmora", "pngquant", "pngquant --nofs")) +
            (f"{r['Velmora'].ssim - r['pngquant'].ssim:+.4f}" + (" (face)" if p.name in FACES else ""),
             fmt(r["Velmora"].ms, 0), fmt(r["pngquant"].ms, 0)))
    table(("Picture", "size", "Velmora: PSNR / blurred / SSIM", "pngquant", "pngquant --nofs",
           "SSIM − pngquant's", "Velmora ms", "pngquant ms"), rows)

    print(f"\n{system_name}: the GIF of GDI+'s encoder, or where GDI+ cannot save one, of WIC's; "
          f"times include decoding the picture.")
    notes = sorted({p.results["system"].note for p in photos if p.results["system"].psnr is None})
    for note in notes:
        print(f"The system wrote no GIF: {note}.")

    misses = []
    goals = []

    def goal(what, met):
        goals.append(f"  {'met' if met else 'MISSED'}: {what}")
        if not met:
            misses.append(what)

    for what, label, digits in (("psnr", "mean PSNR", 2), ("blurred", "mean PSNR after blur", 2),
                                ("ssim", "mean SSIM", 4)):
        ours, theirs = mean("Velmora", what), mean("pngquant", what)
        goal(f"{label} of ours ({ours:.{digits}f}) above pngquant's ({theirs:.{digits}f}) by at "
             f"least {MARGINS[what]:.{digits}f} ({ours - theirs:+.{digits}f})",
             ours - theirs >= MARGINS[what])
    faces = [p for p in photos if p.name in FACES]
    won = [p.name for p in faces if p.results["Velmora"].ssim > p.results["pngquant"].ssim]
    goal(f"SSIM of ours above pngquant's on at least {FACES_AHEAD} of the {len(faces)} pictures "
         f"with faces ({len(won)}: {', '.join(won) or 'none'})", len(won) >= FACES_AHEAD)
    goal(f"total time of ours ({total('Velmora'):.0f} ms) at most half pngquant's "
         f"({total('pngquant'):.0f} ms)", total("Velmora") <= total("pngquant") / 2)
    goal(f"mean PSNR of ours ({mean('Velmora', 'psnr'):.2f} dB) above ImageMagick's with FS dither "
         f"({mean('ImageMagick FS', 'psnr'):.2f} dB)", mean("Velmora", "psnr") > mean("ImageMagick FS", "psnr"))
    if mean("system", "psnr") is None:
        goals.append("  not judged: mean PSNR of ours above the system encoder's, for it did not write "
                     "every picture here")
    else:
        goal(f"mean PSNR of ours ({mean('Velmora', 'psnr'):.2f} dB) above {system_name}'s "
             f"({mean('system', 'psnr'):.2f} dB)", mean("Velmora", "psnr") > mean("system", "psnr"))
    print("\nGoals:\n" + "\n".join(goals))
    if misses:
        print(f"\nMissed: {'; '.join(misses)}")
        return 1
    print("\nEvery goal judged was met.")
    return 0


if __name__ == "__main__":
    sys.exit(main())

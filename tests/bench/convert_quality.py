#!/usr/bin/python3
"""`make bench`: how well and how fast our GIF writer turns photographs into 256 colours.

Each photograph is made into a GIF three ways: by our quantiser and writer
(tests/bench/convert.cpp, `velmora_bench_convert`, built optimised), by
ImageMagick (`/usr/bin/convert photo.jpg -colors 256 -dither FloydSteinberg
out.gif`), and by the system's own encoder under Wine (tests/bench/gdiplus_gif,
built by the `windows` preset): GDI+'s GIF encoder, or where GDI+ cannot save a
GIF (Wine 8's cannot), the Windows Imaging Component's: WIC's 256-colour
palette of the picture, its error diffusion and its GIF encoder. The table
names the one that wrote the GIFs. Each GIF is read back
by ImageMagick and compared with the photograph's own pixels, as ImageMagick
decodes them: PSNR over the R, G and B channels of every pixel, in dB.

The photographs: every JPEG of mate-backgrounds' nature/ folder, twelve
photographs of 1.3 to 4.9 megapixels (Debian 12's gnome-backgrounds has no
JPEG: its pictures are WebP and SVG drawings). One more, the 24-megapixel case:
mate-backgrounds' largest picture (Elephants, 5640 x 3172, a painting) scaled
to 6000 x 4000 and saved as a JPEG of quality 92 in a temporary folder.

Times: ours is the quantiser plus the writer inside the converter (the
program gets its pixels from the system's decoder); ImageMagick's is its whole
command, decoding the JPEG included. The speed goal compares the totals over
the set, and the 24-megapixel picture on its own.

Goals: our mean PSNR above ImageMagick's and above the system encoder's (when
neither GDI+ nor WIC writes GIFs under this Wine, the table says why and that
goal is not judged), our total time no more than ImageMagick's, and on the 24-megapixel
picture too. Exits non-zero when one is missed.

    tests/bench/convert_quality.py [--no-gdiplus] [--keep DIR]
"""

import argparse
import datetime
import glob
import os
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
PHOTOS = sorted(glob.glob("/usr/share/backgrounds/mate/nature/*.jpg"))
LARGE_SOURCE = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg"
LARGE_SIZE = (6000, 4000)
OURS = REPO / "build" / "native" / "tests" / "bench" / "velmora_bench_convert"
GDIPLUS = REPO / "build" / "windows" / "velmora_bench_gdiplus_gif.exe"
GDIPLUS_STATUS = {1: "GenericError", 2: "InvalidParameter", 3: "OutOfMemory", 6: "NotImplemented",
                  7: "Win32Error", 10: "FileNotFound", 13: "UnknownImageFormat"}


@dataclass
class Result:
    psnr: float | None = None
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
    size = subprocess.run([CONVERT, str(path), "-format", "%w %h", "info:"], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run([CONVERT, str(path) + "[0]", "-depth", "8", "rgba:-"], check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.uint8).reshape(height, width, 4)


def psnr(original, gif):
    decoded = rgba(gif)
    if decoded.shape != original.shape:
        raise RuntimeError(f"{gif} is {decoded.shape[1]} x {decoded.shape[0]}, "
                           f"not {original.shape[1]} x {original.shape[0]}")
    diff = decoded[:, :, :3].astype(np.int32) - original[:, :, :3].astype(np.int32)
    mse = float(np.mean(np.square(diff, dtype=np.int64)))
    return float("inf") if mse == 0 else 10 * np.log10(255 * 255 / mse)


def run_ours(photo, original, work):
    raw = work / f"{photo.name}.rgba"
    raw.write_bytes(original.tobytes())
    out = work / f"{photo.name}.ours.gif"
    line = subprocess.run([str(OURS), str(photo.width), str(photo.height), str(raw), str(out)],
                          check=True, capture_output=True, text=True).stdout.split()
    raw.unlink()
    return Result(psnr(original, out), float(line[0]) + float(line[1]))


def run_imagemagick(photo, original, work):
    out = work / f"{photo.name}.imagemagick.gif"
    start = time.monotonic()
    subprocess.run([CONVERT, str(photo.path), "-colors", "256", "-dither", "FloydSteinberg", str(out)],
                   check=True)
    ms = (time.monotonic() - start) * 1000
    return Result(psnr(original, out), ms)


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
            results[p.name] = Result(psnr(originals[p.name], work / f"{p.name}.system.gif"), ms, writer=writer)
        elif writer == "WIC":
            results[p.name] = Result(psnr(originals[p.name], work / f"{p.name}.system.gif"), ms, gdiplus, writer)
        else:
            wic = line[4] if len(line) > 4 else "no reason given"
            results[p.name] = Result(note=f"{gdiplus}; WIC: {wic}")
    for p in photos[len(lines):]:
        results[p.name] = Result(note="no answer from the system encoder's program")
    return results


def fmt(value, digits):
    return "—" if value is None else f"{value:.{digits}f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--no-gdiplus", action="store_true",
                        help="leave out the system encoder (GDI+ or WIC) under Wine")
    parser.add_argument("--keep", type=Path, help="write the GIFs to this folder and keep them")
    args = parser.parse_args()

    if not PHOTOS:
        sys.exit("no photographs in /usr/share/backgrounds/mate/nature: install mate-backgrounds "
                 "(scripts/install-deps.sh)")
    for exe, how in ((OURS, "the native preset"), (GDIPLUS, "the windows preset")):
        if not exe.is_file() and not (exe == GDIPLUS and args.no_gdiplus):
            sys.exit(f"{exe} is missing: build it with {how} (make bench builds both)")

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
        for p in photos:
            original = rgba(p.path)
            p.height, p.width = original.shape[:2]
            originals[p.name] = original
            p.results["ours"] = run_ours(p, original, work)
            p.results["ImageMagick"] = run_imagemagick(p, original, work)
            print(f"  {p.name:14} ours {p.results['ours'].psnr:6.2f} dB {p.results['ours'].ms:7.0f} ms   "
                  f"ImageMagick {p.results['ImageMagick'].psnr:6.2f} dB {p.results['ImageMagick'].ms:7.0f} ms",
                  file=sys.stderr)
        if args.no_gdiplus:
            system = {p.name: Result(note="left out (--no-gdiplus)") for p in photos}
        else:
            system = run_system(photos, originals, work)
        for p in photos:
            p.results["system"] = system[p.name]
        originals.clear()

    tools = ("ours", "ImageMagick", "system")
    # The system column is named after the encoder that wrote its GIFs.
    writers = [w for w in ("GDI+", "WIC") if any(p.results["system"].writer == w for p in photos)]
    system = f"system ({'/'.join(writers)})" if writers else "system"
    header = ("Photograph", "size", "ours dB", "ImageMagick dB", f"{system} dB", "ours ms",
              "ImageMagick ms", f"{system} ms")
    rows = []
    for p in photos:
        r = p.results
        rows.append((p.name, f"{p.width}x{p.height}", fmt(r["ours"].psnr, 2), fmt(r["ImageMagick"].psnr, 2),
                     fmt(r["system"].psnr, 2), fmt(r["ours"].ms, 0), fmt(r["ImageMagick"].ms, 0),
                     fmt(r["system"].ms, 0)))

    def mean_psnr(tool):
        values = [p.results[tool].psnr for p in photos]
        return None if any(v is None for v in values) else sum(values) / len(values)

    def total_ms(tool):
        values = [p.results[tool].ms for p in photos]
        return None if any(v is None for v in values) else sum(values)

    means = {t: mean_psnr(t) for t in tools}
    totals = {t: total_ms(t) for t in tools}
    rows.append(("mean PSNR / total time", "", fmt(means["ours"], 2), fmt(means["ImageMagick"], 2),
                 fmt(means["system"], 2), fmt(totals["ours"], 0), fmt(totals["ImageMagick"], 0),
                 fmt(totals["system"], 0)))

    print(f"Measured {datetime.date.today().isoformat()}: {len(photos)} pictures; PSNR in dB over the R, G "
          f"and B of every pixel against ImageMagick's decoding of the JPEG; times in ms, ours for "
          f"quantising and writing, ImageMagick's for its whole command; load average "
          f"{load_before:.1f} before, {os.getloadavg()[0]:.1f} after.\n")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    for r in [header, tuple("-" * w for w in widths)] + rows:
        print("| " + " | ".join(cell.ljust(w) for cell, w in zip(r, widths)) + " |")
    print(f"\n{system}: the GIF of GDI+'s encoder, or where GDI+ cannot save one, of WIC's (WIC's palette "
          f"of 256 colours, its conversion to 8 bits a pixel with error diffusion asked for, its GIF "
          f"encoder); times include decoding the JPEG.")
    for writer in writers:
        names = [p.name for p in photos if p.results["system"].writer == writer]
        print(f"Written by {writer}: {len(names)} of {len(photos)} pictures.")
    notes = sorted({p.results["system"].note for p in photos
                    if p.results["system"].note and p.results["system"].writer == "WIC"})
    for note in notes:
        print(f"Why not GDI+: {note}.")
    notes = sorted({p.results["system"].note for p in photos if p.results["system"].psnr is None})
    for note in notes:
        print(f"\nThe system wrote no GIF under Wine: {note}.")
    if any("UnknownImageFormat" in p.results["system"].note for p in photos):
        print("This Wine's GDI+ has no GIF encoder behind the CLSID "
              "{557CF402-1A04-11D3-9A73-0000F87E4A9F}.")

    misses = []
    goals = []

    def goal(what, met):
        goals.append(f"  {'met' if met else 'MISSED'}: {what}")
        if not met:
            misses.append(what)

    goal(f"mean PSNR of ours ({means['ours']:.2f} dB) above ImageMagick's ({means['ImageMagick']:.2f} dB)",
         means["ours"] > means["ImageMagick"])
    if means["system"] is None:
        goals.append("  not judged: mean PSNR of ours above the system encoder's, for it did not write "
                     "every picture here")
    else:
        goal(f"mean PSNR of ours ({means['ours']:.2f} dB) above the system encoder's, {system} "
             f"({means['system']:.2f} dB)", means["ours"] > means["system"])
    goal(f"total time of ours ({totals['ours']:.0f} ms) no more than ImageMagick's "
         f"({totals['ImageMagick']:.0f} ms)", totals["ours"] <= totals["ImageMagick"])
    goal(f"24-megapixel picture: ours ({large.results['ours'].ms:.0f} ms) no more than ImageMagick's "
         f"({large.results['ImageMagick'].ms:.0f} ms)",
         large.results["ours"].ms <= large.results["ImageMagick"].ms)
    print("\nGoals:\n" + "\n".join(goals))
    if misses:
        print(f"\nMissed: {'; '.join(misses)}")
        return 1
    print("\nEvery goal judged was met.")
    return 0


if __name__ == "__main__":
    sys.exit(main())

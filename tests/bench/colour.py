#!/usr/bin/python3
"""`make bench`: whether a photo's colours survive into its GIF when the photo is not stored as sRGB.

Four of the bench's photographs, each stored in a colour space cameras and editors write
(tests/e2e/harness/colour.py makes them: numpy converts the sRGB scene from the spaces' published
primaries, whites and curves; the profiles are made from the same numbers):
- a Display P3 JPEG and an Adobe RGB (1998) JPEG, quality 92, the profile in APP2;
- a PNG of gAMA 1/1.8 with cHRM of sRGB's primaries, 8 bits;
- a 16-bit ProPhoto RGB PNG with its profile in iCCP.
Each file's correct sRGB rendering (LittleCMS through ImageMagick's -profile; numpy for gAMA,
which ImageMagick does not apply) is the scene again, up to the JPEG's loss and one level of
rounding: the "file" column.

Each file becomes a 256-colour GIF by:
- Velmora: the program's own conversion of the file (velmora_bench_convert PICTURE OUT.gif, which
  runs app::MadeIntoGif over the program's decoders, built optimised): whatever the decoders do
  with the file's colour is what is measured;
- pngquant: `pngquant 256` on a PNG of the file's pixels as stored (a JPEG decoded by ImageMagick,
  a PNG without its colour chunks), as pngquant keeps pixels and drops profiles;
- ImageMagick: `convert FILE -colors 256 out.gif`, as most people run it, on the file itself.
Each GIF is compared with the sRGB scene: the mean CIEDE2000 over the pixels. Beside them, as
yardsticks: the file's stored values read as sRGB ("blind": what a reader that ignores the profile
shows), and Velmora's GIF of the scene itself ("sRGB original": what 256 colours cost alone).

Times: Velmora's whole conversion of the file, and its decoding alone (timed apart by the
converter), of the file and of the same file with its profile or chunks taken out: the same stored
pixels with nothing to transform. The difference of the two decodings is what honouring the colour
costs; the converter has no switch for it. The median of --rounds rounds.

Goal: Velmora's GIF within 1.5 of the scene on each picture. Exits non-zero when one is missed.

    tests/bench/colour.py [--ours PATH] [--rounds N] [--keep DIR]
"""

import argparse
import datetime
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from harness import colour  # noqa: E402

CONVERT = colour.CONVERT
PNGQUANT = "/usr/bin/pngquant"
NATURE = "/usr/share/backgrounds/mate/nature"
SKIMAGE = "/usr/lib/python3/dist-packages/skimage/data"
# Each kind of file made from one photograph: ones whose own GIF, from the sRGB original, is well
# within the goal, so that what the goal judges is the colour and not the 256 colours.
PICTURES = ((colour.P3_JPEG, f"{NATURE}/FreshFlower.jpg"), (colour.ADOBE_JPEG, f"{NATURE}/GreenMeadow.jpg"),
            (colour.GAMMA_PNG, f"{SKIMAGE}/coffee.png"), (colour.PROPHOTO_PNG, f"{NATURE}/RainDrops.jpg"))
GOAL = 1.5
# A made file rendered as its colour says is its scene again within this.
FILE_BOUND = 0.5
OURS = Path(os.environ.get("VELMORA_BENCH_CONVERT",
                           REPO / "build" / "native" / "tests" / "bench" / "velmora_bench_convert"))


def run(*command):
    return subprocess.run([str(c) for c in command], check=True, capture_output=True).stdout


def ours(picture, out):
    """Velmora's GIF of a picture file: (its whole conversion, the decoder's share) in milliseconds."""
    convert_ms, decode_ms = run(OURS, picture, out).split()[:2]
    return float(convert_ms), float(decode_ms)


def main():
    global OURS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ours", type=Path, help="the converter to measure (velmora_bench_convert)")
    parser.add_argument("--rounds", type=int, default=5, help="timed rounds; each time is their median")
    parser.add_argument("--keep", type=Path, help="write the pictures and GIFs to this folder and keep them")
    args = parser.parse_args()
    if args.ours:
        OURS = args.ours.resolve()
    missing = [p for _, p in PICTURES if not Path(p).is_file()]
    if missing:
        sys.exit(f"missing pictures ({', '.join(missing)}): install mate-backgrounds and python3-skimage "
                 "(scripts/install-deps.sh bench)")
    for exe, how in ((OURS, "build it with the native preset (make bench does)"),
                     (Path(PNGQUANT), "install pngquant (scripts/install-deps.sh bench)")):
        if not exe.is_file():
            sys.exit(f"{exe} is missing: {how}")
    colour.check_ciede2000()

    rows, misses = [], []
    with tempfile.TemporaryDirectory(prefix="velmora-colour-") as temp:
        work = args.keep or Path(temp)
        work.mkdir(parents=True, exist_ok=True)
        for kind, photo in PICTURES:
            stem = work / Path(kind.name).stem
            # Within the box the program fits to, so that its GIF is of the scene's size.
            run(CONVERT, photo, "-resize", "1024x1024>", f"PNG24:{stem}.scene.png")
            scene = np.rint(colour.pixels(f"{stem}.scene.png") * 255).astype(np.uint8)
            original = scene / 255.0
            picture = work / kind.name
            picture.write_bytes(kind.make(scene))
            blind = work / f"blind-{kind.name}"
            blind.write_bytes(colour.without_colour(picture.read_bytes()))
            stored = Path(f"{stem}.stored.png")
            if kind.name.endswith(".jpg"):
                run(CONVERT, picture, "+profile", "*", f"PNG24:{stored}")
            else:
                stored.write_bytes(blind.read_bytes())
            srgb_png = Path(f"{stem}.srgb.png")
            srgb_png.write_bytes(colour.png_bytes(scene))

            with_ms, without_ms = [], []
            for round_ in range(args.rounds):
                # Each round starts with the other one, so that both meet the same load.
                order = [(picture, with_ms), (blind, without_ms)]
                for path, times in order if round_ % 2 == 0 else order[::-1]:
                    times.append(ours(path, f"{path}.velmora.gif"))
            ours(srgb_png, f"{stem}.original.velmora.gif")
            run(PNGQUANT, "--force", "--output", f"{stem}.pngquant.png", "256", stored)
            run(CONVERT, picture, "-colors", "256", f"{stem}.imagemagick.gif")

            def off(path, **how):
                return colour.mean_ciede2000(colour.pixels(path, **how), original)

            figures = {
                "file": colour.mean_ciede2000(kind.rendered(picture), original),
                "blind": off(picture),
                "original": off(f"{stem}.original.velmora.gif"),
                "Velmora": off(f"{picture}.velmora.gif"),
                "blind Velmora": off(f"{blind}.velmora.gif"),
                "pngquant": off(f"{stem}.pngquant.png"),
                "ImageMagick": off(f"{stem}.imagemagick.gif"),
            }
            if figures["file"] > FILE_BOUND:
                sys.exit(f"{picture} rendered with its colour is {figures['file']:.2f} off its scene: the "
                         "picture is not what it should be, nothing here would mean anything")
            whole = statistics.median(t[0] for t in with_ms)
            with_, without = (statistics.median(t[1] for t in times) for times in (with_ms, without_ms))
            rows.append((kind.label, f"{scene.shape[1]}x{scene.shape[0]}", Path(photo).stem) + tuple(
                f"{figures[k]:.2f}" for k in ("file", "blind", "Velmora", "pngquant", "ImageMagick", "original")) +
                (f"{whole:.1f}", f"{with_:.1f}", f"{without:.1f}", f"{with_ - without:+.1f}"))
            print(f"  {kind.label:20} Velmora {figures['Velmora']:.2f}, profile taken out "
                  f"{figures['blind Velmora']:.2f}", file=sys.stderr)
            if figures["Velmora"] > GOAL:
                misses.append(f"{kind.label} {figures['Velmora']:.2f}")

    print(f"Measured {datetime.date.today().isoformat()}: mean CIEDE2000 over the pixels, against the sRGB "
          f"scene; times the median of {args.rounds} rounds, in ms.\n")
    header = ("Picture", "size", "scene", "file", "blind", "Velmora", "pngquant", "ImageMagick",
              "sRGB original", "Velmora ms", "decoding ms", "profile out", "colour costs ms")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    for r in [header, tuple("-" * w for w in widths)] + rows:
        print("| " + " | ".join(cell.ljust(w) for cell, w in zip(r, widths)) + " |")
    print("\nfile: the file rendered with its profile (or gAMA and cHRM), the scene up to the JPEG's loss and "
          "rounding;\nblind: its stored values read as sRGB; sRGB original: Velmora's GIF of the scene itself.")
    print(f"\nGoal: Velmora's GIF within {GOAL} of the scene on each picture.")
    if misses:
        print(f"Missed: {'; '.join(misses)}")
        return 1
    print("Met on every picture.")
    return 0


if __name__ == "__main__":
    sys.exit(main())

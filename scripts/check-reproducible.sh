#!/bin/sh
# Checks that the release build is reproducible: the sources, copied to
# another folder and built there again now, give a velmora.exe byte for byte
# the same as build/<preset>/velmora.exe (make build-<preset> first). The
# copy is the working tree's files as git sees them, so uncommitted edits
# are compared too.
#   scripts/check-reproducible.sh [preset]     default: windows-x86
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-windows-x86}
built=$root/build/$preset/velmora.exe
copy=$root/build/reproducible/$preset

if [ ! -f "$built" ]; then
  echo "No encuentro $built: compílalo antes con make build-$preset." >&2
  exit 1
fi

rm -rf "$copy"
mkdir -p "$copy/source"
cd "$root"
git ls-files -z --cached --others --exclude-standard |
  xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
  tar --null -T - -cf - | tar -xf - -C "$copy/source"
# The picture decoders' sources, which make deps fetched and git ignores.
mkdir -p "$copy/source/build"
cp -al "$root/build/sources" "$copy/source/build/sources"

cd "$copy/source"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target velmora >/dev/null

if cmp "$built" "$copy/source/build/$preset/velmora.exe"; then
  echo "reproducible: $preset/velmora.exe is the same, built again in $copy/source"
  rm -rf "$copy"
else
  echo "NOT reproducible: $built and $copy/source/build/$preset/velmora.exe differ" >&2
  exit 1
fi

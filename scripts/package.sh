#!/bin/sh
# Writes dist/velmora-<version>-windows-x86.zip and ...-windows-x64.zip from
# the release builds (make package builds them first): each holds the
# stripped velmora.exe and LEEME.txt. The 32-bit pair also goes into
# dist/velmora-<version>-setup.exe, the installer (packaging/velmora.nsi). The version is the project's, and each
# executable's version resource must say the same, or nothing is written.
set -eu
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "No version in CMakeLists.txt" >&2; exit 1; }

# The file dates inside the zips are the last commit's, so that packing the
# same sources twice gives the same zips.
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p dist

# Notepad on Windows XP reads UTF-8 only with a byte order mark, and wants CRLF.
printf '\357\273\277' >"$work/LEEME.txt"
sed 's/$/\r/' packaging/LEEME.txt >>"$work/LEEME.txt"

pack() { # <build folder> <mingw prefix> <zip suffix>
  exe="build/$1/velmora.exe"
  [ -f "$exe" ] || { echo "$exe is missing: run make package" >&2; exit 1; }
  # The version resource holds its strings in UTF-16, each name ending in its
  # own line and followed by its value's line once the zeros are squeezed.
  strings=$(wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 | tr -s '\000' '\n')
  for want in "ProductName Velmora" "ProductVersion $version" "FileVersion $version" \
              "CompanyName Ostrane Software"; do
    if ! printf '%s\n' "$strings" | grep -A1 "${want%% *}\$" | grep -qx "${want#* }"; then
      echo "$exe: its version resource lacks $want" >&2
      exit 1
    fi
  done
  if ! wrestool -l --type=24 "$exe" | grep -q .; then
    echo "$exe: it carries no manifest" >&2
    exit 1
  fi

  dir="$work/$3"
  mkdir -p "$dir"
  # strip writes a time stamp of its own into the header, unless told the
  # time: the build's, none, so that the same sources give the same zips.
  SOURCE_DATE_EPOCH=0 "$2-strip" --strip-all -o "$dir/velmora.exe" "$exe"
  cp "$work/LEEME.txt" "$dir/LEEME.txt"
  touch -d "@$stamp" "$dir/velmora.exe" "$dir/LEEME.txt"
  zip="dist/velmora-$version-windows-$3.zip"
  rm -f "$zip"
  (cd "$dir" && zip -q -X -9 "$OLDPWD/$zip" velmora.exe LEEME.txt)
  echo "$zip"
}

pack windows-x86 i686-w64-mingw32 x86
pack windows x86_64-w64-mingw32 x64

# The installer holds the very files of the 32-bit zip.
setup="dist/velmora-$version-setup.exe"
size_kb=$(du -k -c "$work/x86/velmora.exe" "$work/x86/LEEME.txt" | tail -n 1 | cut -f 1)
rm -f "$setup"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$work/x86" -DSOURCE="$PWD" \
  -DOUTFILE="$PWD/$setup" -DSIZE_KB="$size_kb" packaging/velmora.nsi
echo "$setup"

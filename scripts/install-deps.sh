#!/bin/sh
# Installs the Debian packages that building, running and testing Velmora need,
# but only those that are missing, so that a machine that has them all is left
# alone and pays nothing.
set -eu

packages="cmake ninja-build make g++ clang libclang-rt-14-dev googletest libgtest-dev
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 fonts-wine xvfb xdotool x11-utils imagemagick
  libgif-dev icoutils clang-format python3 zip"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

echo "Instalando paquetes que faltan:$missing"
sudo_cmd=""
if [ "$(id -u)" != "0" ]; then
  if command -v sudo >/dev/null 2>&1; then sudo_cmd="sudo"; else
    echo "Faltan paquetes ($missing) y no hay permisos para instalarlos." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq || true
# shellcheck disable=SC2086
$sudo_cmd apt-get install -y -qq --no-install-recommends $missing

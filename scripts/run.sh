#!/bin/sh
# Starts Velmora under Wine on the current X display, in the user's own Wine
# prefix (WINEPREFIX, else Wine's default), so that it finds a messenger
# installed there. Waits until the program ends.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
exe=${VELMORA_EXE:-$root/build/windows/velmora.exe}

no_display() {
  echo "Velmora necesita una pantalla gráfica (X11) y $1." >&2
  echo "Inicia sesión en un escritorio, o arranca un servidor X y exporta DISPLAY;" >&2
  echo "sin pantalla, ejecútalo en una virtual: xvfb-run make run" >&2
  echo "(English: no usable X display; start an X server / desktop session, or run: xvfb-run make run)" >&2
  exit 2
}

if [ -z "${DISPLAY:-}" ]; then
  no_display "la variable DISPLAY está vacía"
fi
if command -v xdpyinfo >/dev/null 2>&1 && ! xdpyinfo >/dev/null 2>&1; then
  no_display "no se puede abrir la pantalla «$DISPLAY»"
fi

if [ ! -f "$exe" ]; then
  echo "No se encuentra $exe: compílalo con make build-windows." >&2
  echo "(English: velmora.exe is not built; run make build-windows)" >&2
  exit 1
fi
# The 64-bit build runs on the 64-bit loader, named directly: once the 32-bit
# Wine is installed too, Debian's `wine` script picks the 32-bit one.
loader=/usr/lib/wine/wine64
if [ ! -x "$loader" ]; then
  echo "Falta Wine: instálalo con make deps (paquetes wine y wine64)." >&2
  echo "(English: Wine is missing; run make deps)" >&2
  exit 1
fi

# A first run in a new prefix would otherwise offer to download Mono and
# Gecko, which Velmora does not use.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINELOADER="$loader" WINESERVER=/usr/lib/wine/wineserver64
exec "$loader" "$exe"

#!/bin/sh
# Installs what building, running and testing Velmora needs, but only what is
# missing, so that a machine that has it all is left alone and pays almost
# nothing (a few file tests).
#
# Besides Debian packages, the 32-bit build's tests need the 32-bit Wine
# (wine32:i386), and so a way to run i386 programs. Where the kernel refuses
# them ("Exec format error"), they run through qemu-user, registered with the
# kernel's binfmt_misc. Debian 12's own qemu-user (7.2) takes about a minute
# per Wine process; the one of its backports suite (10) is fast enough. The
# registration is lost at every reboot, so it is checked on every run, and it
# comes before wine32 is installed, whose own set-up already runs i386 code.
set -eu

packages="cmake ninja-build make g++ clang libclang-rt-14-dev googletest libgtest-dev
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 fonts-wine xvfb xdotool x11-utils imagemagick
  icoutils clang-format python3 python3-numpy mate-backgrounds zip nsis
  dpkg-dev nasm zlib1g-dev libz-mingw-w64-dev libstb-dev"
# What only `make bench` uses (scripts/install-deps.sh bench): the quantiser
# it compares ours with, and sample photographs of faces and a dusk sky.
if [ "${1:-}" = "bench" ]; then
  packages="$packages pngquant python3-skimage python-matplotlib-data"
fi

codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
codename=${codename:-bookworm}
backports_list=/etc/apt/sources.list.d/$codename-backports.sources
binfmt=/proc/sys/fs/binfmt_misc
qemu=/usr/bin/qemu-i386

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The smallest i386 Linux program: it exits with status 0. Whether it runs
# tells whether this machine runs i386 code, natively or through qemu.
runs_i386() {
  probe=$(mktemp)
  printf '\177\105\114\106\001\001\001\000\000\000\000\000\000\000\000\000\002\000\003\000\001\000\000\000\124\200\004\010\064\000\000\000\000\000\000\000\000\000\000\000\064\000\040\000\001\000\000\000\000\000\000\000\001\000\000\000\000\000\000\000\000\200\004\010\000\200\004\010\135\000\000\000\135\000\000\000\005\000\000\000\000\020\000\000\270\001\000\000\000\061\333\315\200' >"$probe"
  chmod +x "$probe"
  if "$probe" 2>/dev/null; then status=0; else status=1; fi
  rm -f "$probe"
  return $status
}

qemu_is_recent() {
  installed qemu-user && dpkg --compare-versions "$(dpkg-query -W -f='${Version}' qemu-user)" ge 1:10
}

registered() {
  [ -f "$binfmt/qemu-i386" ] && grep -qx enabled "$binfmt/qemu-i386" &&
    grep -qx "interpreter $qemu" "$binfmt/qemu-i386" &&
    for flag in O P F; do grep -q "^flags: .*$flag" "$binfmt/qemu-i386" || return 1; done
}

sudo_cmd=""
as_root() {
  if [ "$(id -u)" != "0" ] && [ -z "$sudo_cmd" ]; then
    if command -v sudo >/dev/null 2>&1; then sudo_cmd="sudo"; else
      echo "Hace falta instalar o configurar algo ($*) y no hay permisos de administrador." >&2
      exit 1
    fi
  fi
  $sudo_cmd "$@"
}

apt_updated=""
apt_install() {
  echo "Instalando paquetes que faltan: $*"
  if [ -z "$apt_updated" ]; then
    as_root apt-get update -qq || true
    apt_updated=yes
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
}

# The mirror the machine already uses for the release's main suite, from
# either form of apt's sources.
debian_mirror() {
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk -v suite="$codename" 'BEGIN { RS = "" }
        { uris = ""; ok = 0
          n = split($0, lines, "\n")
          for (i = 1; i <= n; i++) {
            if (lines[i] ~ /^URIs:/) { split(lines[i], u, /[ \t]+/); uris = u[2] }
            if (lines[i] ~ /^Suites:/) { m = split(lines[i], s, /[ \t]+/); for (j = 2; j <= m; j++) if (s[j] == suite) ok = 1 }
          }
          if (ok && uris != "") print uris }' "$f"
    done
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk -v suite="$codename" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { if ($(i + 1) == suite) print $i; break } }'
  } | head -n 1
}

add_backports() {
  grep -rqs "$codename-backports" /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  mirror=$(debian_mirror)
  if [ -z "$mirror" ]; then
    echo "No encuentro el servidor de Debian de $codename en las fuentes de apt: añade $codename-backports a mano." >&2
    exit 1
  fi
  printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$mirror" "$codename" | as_root tee "$backports_list" >/dev/null
  apt_updated=""
}

# i386 programs: natively if the kernel runs them, else through qemu-user.
setup_i386() {
  registered && return 0
  if [ ! -f "$binfmt/qemu-i386" ] && runs_i386; then
    return 0
  fi
  if ! qemu_is_recent; then
    add_backports
    apt_install -t "$codename-backports" qemu-user
  fi
  if [ ! -f "$binfmt/register" ]; then
    as_root mount -t binfmt_misc binfmt_misc "$binfmt"
  fi
  # Another registration under this name (an older qemu's) gives way.
  if [ -f "$binfmt/qemu-i386" ]; then
    echo -1 | as_root tee "$binfmt/qemu-i386" >/dev/null
  fi
  echo "Registrando $qemu para los programas i386 (binfmt_misc)"
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$qemu"':OPF' |
    as_root tee "$binfmt/register" >/dev/null
  if ! runs_i386; then
    echo "Los programas i386 siguen sin ejecutarse tras registrar $qemu." >&2
    exit 1
  fi
}

missing=""
for p in $packages; do
  installed "$p" || missing="$missing $p"
done
# shellcheck disable=SC2086
[ -z "$missing" ] || apt_install $missing

setup_i386

if ! installed wine32:i386; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
    apt_updated=""
  fi
  apt_install wine32:i386
fi

# The picture decoders are built from Debian's own source packages, at the
# versions of this release and its security updates: apt-get source checks
# them against apt's signed indexes. They are fetched once into build/sources
# (each package unpacked, Debian's patches applied, under its own name), and
# the build reads them from there and downloads nothing.
decoder_sources="libjpeg-turbo libpng1.6 libwebp giflib lcms2"
sources_dir="$(cd "$(dirname "$0")/.." && pwd)/build/sources"
sources_list=/etc/apt/sources.list.d/$codename-sources.sources

# "URI suite" for each suite of the release that apt reads packages from,
# in either form of apt's sources. $1 is deb or deb-src.
release_entries() {
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk -v type="$1" 'BEGIN { RS = "" }
        { uris = ""; suites = ""; typed = 0
          n = split($0, lines, "\n")
          for (i = 1; i <= n; i++) {
            if (lines[i] ~ /^Types:/) { m = split(lines[i], t, /[ \t]+/); for (j = 2; j <= m; j++) if (t[j] == type) typed = 1 }
            if (lines[i] ~ /^URIs:/) { split(lines[i], u, /[ \t]+/); uris = u[2] }
            if (lines[i] ~ /^Suites:/) suites = lines[i]
          }
          if (typed && uris != "") { m = split(suites, s, /[ \t]+/); for (j = 2; j <= m; j++) print uris, s[j] } }' "$f"
    done
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk -v type="$1" '$1 == type { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i, $(i + 1); break } }'
  } | awk -v c="$codename" '$2 == c || $2 == c "-updates" || $2 == c "-security"' | sort -u
}

# A deb-src entry beside each of the release's deb entries that lacks one.
add_deb_src() {
  wanted=$(release_entries deb)
  have=$(release_entries deb-src)
  missing_src=$(printf '%s\n' "$wanted" | while read -r uri suite; do
    [ -n "$uri" ] || continue
    printf '%s\n' "$have" | grep -qx "$uri $suite" || echo "$uri $suite"
  done)
  [ -n "$missing_src" ] || return 0
  if [ -z "$wanted" ]; then
    echo "No encuentro el servidor de Debian de $codename en las fuentes de apt: añade deb-src a mano." >&2
    exit 1
  fi
  echo "Añadiendo las fuentes (deb-src) de $codename a apt"
  printf '%s\n' "$missing_src" | awk '{ suites[$1] = suites[$1] " " $2 }
    END { for (u in suites) printf "Types: deb-src\nURIs: %s\nSuites:%s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n", u, suites[u] }' |
    as_root tee -a "$sources_list" >/dev/null
  as_root apt-get update -qq || true
  apt_updated=yes
}

fetch_decoder_sources() {
  for pkg in $decoder_sources; do
    [ -f "$sources_dir/$pkg/.velmora-fetched" ] && continue
    add_deb_src
    echo "Descargando las fuentes de $pkg (apt-get source)"
    work=$(mktemp -d)
    # The newest version first; an older one of the release when a mirror
    # lacks the newest's files.
    fetched=""
    versions=$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -u -r -V)
    if [ -z "$versions" ]; then
      # deb-src entries whose index was never downloaded.
      as_root apt-get update -qq || true
      versions=$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -u -r -V)
    fi
    for version in $versions; do
      if (cd "$work" && apt-get source -qq --only-source "$pkg=$version" >/dev/null 2>&1); then
        fetched=$version
        break
      fi
      echo "No se pudo descargar $pkg $version; pruebo la versión anterior" >&2
      find "$work" -mindepth 1 -delete
    done
    unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$fetched" ] && [ -n "$unpacked" ] || { echo "No se pudieron descargar las fuentes de $pkg (apt-get source)" >&2; exit 1; }
    mkdir -p "$sources_dir"
    rm -rf "${sources_dir:?}/$pkg"
    mv "$unpacked" "$sources_dir/$pkg"
    echo "$pkg $fetched" >"$sources_dir/$pkg/.velmora-fetched"
    rm -rf "$work"
  done
}

fetch_decoder_sources

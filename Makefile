# The two set-up commands of the README:
#   make run   installs what is missing, builds, and starts Velmora (under Wine on Linux)
#   make test  installs what is missing, builds every preset and runs every test, unit tests also under sanitizers,
#              the end-to-end suite on both Windows builds (the 32-bit one in 32-bit Wine)
#   make bench builds what it measures and compares the program's start-up with a bare window,
#              and each command with its floor, and our GIFs of photographs with ImageMagick's and the system's,
#              and how close to the scene the GIFs of photos stored in other colour spaces are,
#              and times the decision over hostile pictures

.PHONY: all deps build build-native build-sanitize build-windows build-windows-x86 run test unit e2e bench format clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps build-native build-sanitize build-windows build-windows-x86

build-native:
	@cmake --preset native >/dev/null
	@cmake --build --preset native

build-sanitize:
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize

build-windows:
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows

build-windows-x86:
	@cmake --preset windows-x86 >/dev/null
	@cmake --build --preset windows-x86

run: deps build-windows
	@./scripts/run.sh

# Also: the installer the end-to-end suite installs, and velmora.exe built
# again from a copy of the sources in another folder, byte for byte the same.
# Then the sanitized build and its tests, that copy, and the native tests with
# the end-to-end suite (scripts/test.sh).
test: deps build-native build-windows build-windows-x86
	@./scripts/package.sh >/dev/null
	@./scripts/test.sh

# What users download, in dist/: each build's velmora.exe and LEEME.txt in a
# zip, and the installer of the 32-bit build.
.PHONY: package
package: deps build-windows build-windows-x86
	@./scripts/package.sh

# A benchmark, not a test: `make test` never runs it.
bench:
	@./scripts/install-deps.sh bench
	@cmake --preset native >/dev/null
	@cmake --build --preset native --target velmora_bench_repaints velmora_bench_convert velmora_e2e_scans_jpeg
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows --target velmora velmora_bare_window velmora_viewer_floor velmora_dialog_floor \
		velmora_bench_gdiplus_gif
	@cmake --preset windows-x86 >/dev/null
	@cmake --build --preset windows-x86 --target velmora velmora_bare_window
	@missed=0; /usr/bin/python3 -B tests/bench/bench.py || missed=1; \
		/usr/bin/python3 -B tests/bench/convert_quality.py || missed=1; \
		/usr/bin/python3 -B tests/bench/colour.py || missed=1; \
		/usr/bin/python3 -B tests/bench/decisions.py || missed=1; exit $$missed

# The README's pictures, not a test: `make test` never runs it. Builds the
# program, runs it under Wine in its own Xvfb and writes docs/img/*.png.
.PHONY: screenshots
screenshots: deps
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows --target velmora
	@/usr/bin/python3 -B tests/e2e/screenshots.py docs/img

format:
	@find app ui sys tools tests -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build

#!/bin/sh
# The checks of `make test`, once the builds the end-to-end suite needs are
# made (native, windows, windows-x86) and dist/ is packed: the sanitized build
# and its unit tests, velmora.exe built again from a copy of the sources, then
# the native tests, the end-to-end suite among them. One after the other: with
# the sanitized build running beside it, the suite met Wine processes that
# ended at once with status 1 and no word, twice in two runs on two cores,
# where it had run clean five times in five alone. Each step's output is kept
# in build/test-logs/, and shown if it fails.
set -u
cd "$(dirname "$0")/.."

logs=build/test-logs
mkdir -p "$logs"
step() { # <name> <command...>
  name=$1
  shift
  start=$(date +%s)
  if "$@" >"$logs/$name.log" 2>&1; then
    echo "$name: passed in $(($(date +%s) - start)) s"
  else
    echo "$name: FAILED after $(($(date +%s) - start)) s; its output ($logs/$name.log):"
    cat "$logs/$name.log"
    return 1
  fi
}

status=0
step build-sanitize sh -c 'cmake --preset sanitize && cmake --build --preset sanitize' &&
  step ctest-sanitize ctest --preset sanitize -j2 &&
  step reproducible ./scripts/check-reproducible.sh windows-x86 || status=1
ctest --preset native -j2 || status=1
exit $status

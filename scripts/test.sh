#!/bin/sh
# The checks of `make test`, once the builds the end-to-end suite needs are
# made (native, windows, windows-x86) and dist/ is packed. The suite drives
# Wine one scenario at a time and mostly waits on it (a scenario of the 64-bit
# build keeps two processors about a fifth busy), so the checks that only need
# a processor run beside it at the lowest priority, one after the other: the
# sanitized build and its unit tests, then velmora.exe built again from a copy
# of the sources. Their output is kept in build/test-logs/, and shown if they fail.
set -u
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--beside" ]; then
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
  step build-sanitize sh -c 'cmake --preset sanitize && cmake --build --preset sanitize' &&
    step ctest-sanitize ctest --preset sanitize -j2 &&
    step reproducible ./scripts/check-reproducible.sh windows-x86
  exit
fi

# In a session of its own, so that an interrupted run stops it too.
setsid -w nice -n 19 "$0" --beside &
beside=$!
trap 'kill -TERM -- "-$beside" 2>/dev/null' INT TERM
status=0
ctest --preset native -j2 || status=1
wait "$beside" || status=1
exit $status

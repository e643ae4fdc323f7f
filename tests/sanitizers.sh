#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer: tests/sanitizers.sh [build dir, default build-asan].
# Every report is written to a log and fails the run, whatever exit status the test that met it
# expected; the leak suppressions (tests/lsan.supp) name system libraries only.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
logs=$PWD/$build/sanitizer-logs

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON >/dev/null
cmake --build "$build" -j2 -- --no-print-directory
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:exitcode=86:log_path=$logs/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=86:log_path=$logs/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

failed=0
(cd "$build" && ctest --output-on-failure -j2) || failed=1

# The command line outside the suite.
game=$build/game/vornathel
expect_status() {  # expect_status STATUS ARGS...: runs the game, which must end with STATUS
  local want=$1 got=0
  shift
  "$@" >/dev/null 2>&1 || got=$?
  if [ "$got" != "$want" ]; then echo "FAIL: $* ended with $got, not $want"; failed=1; fi
}
expect_status 0 "$game" --help
expect_status 0 "$game" --version
expect_status 2 "$game" --scale
# The window host starting and closing (SIGTERM closes it as the window's close button does);
# with no display SDL draws it off screen.
SDL_AUDIODRIVER=dummy "$game" --data "$build/game" >/dev/null 2>&1 &
window=$!
sleep 5
kill -TERM "$window"
got=0
wait "$window" || got=$?
if [ "$got" != 0 ]; then echo "FAIL: the window host ended with $got, not 0"; failed=1; fi

if [ -n "$(ls -A "$logs")" ]; then
  echo "FAIL: sanitizer reports:"
  for f in "$logs"/*; do echo "== $f"; cat "$f"; done
  failed=1
fi
[ "$failed" = 0 ] && echo "sanitizers: no report"
exit "$failed"

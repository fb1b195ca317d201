#!/usr/bin/env bash
# Builds Quorvantel with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test (the window tests offscreen), then sums the run up: how
# many tests ran, how many of those that need root or a second user ran,
# and each skipped test with its reason. Passes for a plain user; run as
# root, the tests that need root or a second user run too.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANTEL_SANITIZE=ON -DQUORVANTEL_BENCH=ON
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
log=build/test/Testing/Temporary/LastTest.log
rm -f "$log"
status=0
ctest --test-dir build/test --output-on-failure -j "$(nproc)" || status=$?
# The summary is printed whatever ctest found; a log it cannot read fails
# the run too.
summed=0
python3 scripts/test-summary.py "$log" || summed=$?
if [ "$status" -eq 0 ]; then status=$summed; fi
exit "$status"

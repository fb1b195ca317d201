#!/usr/bin/env bash
# Builds Quorvantel with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test (the window tests offscreen).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANTEL_SANITIZE=ON -DQUORVANTEL_BENCH=ON
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)"

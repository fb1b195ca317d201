#!/usr/bin/env bash
# Builds Quorvantel and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANTEL_TESTS=OFF -DQUORVANTEL_BENCH=OFF
cmake --build build/release --target quorvantel
exec build/release/quorvantel

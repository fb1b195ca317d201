#!/usr/bin/env bash
# Takes the README's pictures of the main window (docs/*.png) under a virtual
# X display of 1280 x 1024, on which the window opens at its start size.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
cmake --build "$build" --target quorvantel_gui_tests
QUORVANTEL_SCREENSHOTS="$PWD/docs" ASAN_OPTIONS=detect_leaks=0 \
  xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$build/tests/quorvantel_gui_tests" --gtest_filter='*WindowRendersForTheReadmePictures*'

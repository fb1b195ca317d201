#!/usr/bin/env bash
# Takes the README's picture of the main window (docs/main-window.png) under
# a virtual X display, from the window test that renders it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
cmake --build "$build" --target quorvantel_gui_tests
QUORVANTEL_SCREENSHOT="$PWD/docs/main-window.png" ASAN_OPTIONS=detect_leaks=0 \
  xvfb-run -a -s "-screen 0 1280x900x24" env QT_QPA_PLATFORM=xcb \
  "$build/tests/quorvantel_gui_tests" --gtest_filter='*WindowRendersForAScreenshot*'

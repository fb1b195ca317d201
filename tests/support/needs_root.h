// Cases that act as two users, mount a filesystem or hand a file to another
// owner need root. As a plain user such a case skips and says why; as root
// it says that it ran, so the check run's summary can count the cases that
// need root and ran (scripts/test-summary.py).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

// The line a case that needs root prints when it runs as root.
inline constexpr const char* kRanAsRootMark = "[ RAN AS ROOT ]";

// Skips the current test with `why` unless this process is root. Use it
// first in a test body, and give a case that needs root a test of its own:
// a test never leaves out part of its cases while it passes.
#define SKIP_UNLESS_ROOT(why)                                      \
  do {                                                             \
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: " << (why); \
    std::printf("%s %s\n", kRanAsRootMark, (why));                 \
    std::fflush(stdout);                                           \
  } while (0)

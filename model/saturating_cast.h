// Floating-point numbers into integers without undefined behaviour. A
// coordinate or count read from a file, or computed from one, may lie far
// outside an integer's range (a damaged board gives 8888888888 mm); it is
// clamped to the range (NaN gives 0) instead of overflowing, so a wild
// value gives a wild but well-defined result.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

// Truncates toward zero, as a C cast does, then clamps.
template <typename Int>
Int SaturatedCast(double value) {
  static_assert(std::is_integral_v<Int>);
  if (std::isnan(value)) return 0;
  constexpr double kMin = static_cast<double>(std::numeric_limits<Int>::min());
  // 2^N exactly: the largest value as a double may round above the maximum.
  constexpr double kAboveMax = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  if (value <= kMin) return std::numeric_limits<Int>::min();
  if (value >= kAboveMax) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

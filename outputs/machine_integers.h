// Numbers as machine records hold them. A position or count in a double
// that does not fit the record's integer is clamped to the integer's range
// (NaN gives 0) instead of overflowing, so a wild coordinate gives a wild
// but well-defined field, never undefined behaviour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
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

// Millimetres to a machine's whole units: the float's exact value times the
// scale in double, cut toward zero (12.7 mm is held as 12.69999981 and gives
// 12699 micrometres); values beyond 32 bits clamp, NaN gives 0.
inline int32_t MmToWholeUnits(double mm, double units_per_mm) { return SaturatedCast<int32_t>(mm * units_per_mm); }

// Little- and big-endian integers appended to a record built in memory.
inline void AppendLittleEndian16(std::string& record, uint16_t value) {
  record += static_cast<char>(value & 0xFF);
  record += static_cast<char>(value >> 8);
}
inline void AppendLittleEndian32(std::string& record, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) record += static_cast<char>((value >> shift) & 0xFF);
}
inline void AppendBigEndian16(std::string& record, uint16_t value) {
  record += static_cast<char>(value >> 8);
  record += static_cast<char>(value & 0xFF);
}
inline void AppendBigEndian32(std::string& record, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) record += static_cast<char>((value >> shift) & 0xFF);
}

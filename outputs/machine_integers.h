// Numbers as machine records hold them. A position or count in a double
// that does not fit the record's integer is clamped to the integer's range
// (SaturatedCast, model/saturating_cast.h), never undefined behaviour.
#pragma once

#include <cstdint>
#include <string>

#include "model/saturating_cast.h"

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

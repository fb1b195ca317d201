// CADSTAR archives for the benchmarks: a library of one footprint and one
// part, then components placing them.
#pragma once

#include <cstddef>
#include <string>

#include "model/c_format.h"

inline std::string PadLines(size_t from, size_t count) {
  std::string s;
  for (size_t i = from; i < from + count; ++i) s += Format("(PAD %zu (PT %zu 0) PC1 TOP)\n", i + 1, i * 1000);
  return s;
}

inline std::string ArchiveHead(const std::string& id, const std::string& footprint, const std::string& library,
                               const std::string& value) {
  return "(CADSTARPCB \"bench.cpa\"\n(HEADER (FORMAT \"CADSTAR\" 11 0))\n(ASSIGNMENTS\n(CODEDEFS\n"
         "(PADCODE PC1 \"SMD\"\n(SHAPE (RECTANGLE 150000 100000 0))\n)\n)\n)\n(LIBRARY\n(SYMDEF " +
         id + " \"" + footprint + "\" \"\" (PT 0 0)\n" + library + ")\n)\n(PARTS\n(PART PA1 \"" + value +
         "\" (VERSION 1)\n)\n)\n(LAYOUT\n(BOARD BRD0 LC0\n(OUTLINE (PT 0 0) (PT 40000000 0) (PT 40000000 30000000) "
         "(PT 0 30000000) (PT 0 0))\n)\n";
}

inline std::string ArchiveComp(size_t i, const std::string& designator, const std::string& id) {
  return Format("(COMP COMP%zu \"%s\" PA1 %s (PT %zu %zu))\n", i, designator.c_str(), id.c_str(),
                500000 + (i % 100) * 300000, 500000 + (i / 100) * 300000);
}

inline constexpr const char* kArchiveEnd = ")\n)\n";

// `head` and components R1, R2, ... of SD1 up to `size` bytes.
inline std::string FillWithComps(std::string s, size_t size) {
  for (size_t i = 0; s.size() + 4 < size; ++i) s += ArchiveComp(i, Format("R%zu", i + 1), "SD1");
  return s + kArchiveEnd;
}

// Components R1, R2, ... of one footprint and one part of value "10K".
inline std::string ArchiveTwin(size_t size) {
  return FillWithComps(ArchiveHead("SD1", "FP", PadLines(0, 2), "10K"), size);
}

// The same, their one part of a value of `value` bytes.
inline std::string ArchiveValueOfEveryPart(size_t size, size_t value) {
  return FillWithComps(ArchiveHead("SD1", "FP", PadLines(0, 2), std::string(value, 'V')), size);
}

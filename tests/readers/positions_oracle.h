// The positions KiCad's own reader gives for a board
// (<board>.kicad_pcb.positions.csv), for the reader tests that check real
// boards against them.
#pragma once

#include <map>
#include <string>

struct OraclePart {
  float x, y, rotation;  // mm, Y down as KiCad has it; degrees
  bool bottom;
  std::string mount;  // "SMD", "THT" or empty
};

// Ref -> part; references that occur twice (or are empty or "REF**") say
// nothing about one component and are left out.
std::map<std::string, OraclePart> ReadPositionsOracle(const std::string& path);

// Small helpers for the Protel reader tests: boards as lines of text.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "model/globals.h"

// Joins the given lines into one text, ending each one with a lone "\n", so {"a","b"} gives
// "a\nb\n" and an empty list gives an empty string.
inline std::string ProtelLines(std::initializer_list<const char*> lines) {
  std::string bytes;
  for (const char* line : lines) bytes.append(line).append("\n");
  return bytes;
}

// Each steps index places from the start of its global list, so the index must be below that
// list's size.
inline const T_Component& ComponentAt(size_t index) { return *std::next(ComponentList.begin(), index); }
inline const T_Pad& PadAt(size_t index) { return *std::next(PadList.begin(), index); }
inline const T_Track& TrackAt(size_t index) { return *std::next(TrackList.begin(), index); }

// True only when some line equals wanted as a whole; a line that merely contains it does not
// count.
inline bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

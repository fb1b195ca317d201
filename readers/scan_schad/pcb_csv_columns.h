// The header of a pick-and-place CSV list: which column holds which value,
// found by the column's name.
#pragma once

#include <array>
#include <string>

#include "readers/csv_parser/csv_parser.h"

// In the order the row actions run when one column holds several keys.
enum class CsvKey { Designator, MidX, MidY, Pattern, RefX, RefY, PadX, PadY, SMT, Layer, Rotation, Comment };
constexpr int kCsvKeyCount = 12;
constexpr int kNoColumn = -1;

struct CsvColumns {
  std::array<int, kCsvKeyCount> Column;  // kNoColumn: the key acts on no field
  int operator[](CsvKey key) const { return Column[static_cast<int>(key)]; }
};

// The unit a text names, else `code`: "MM" or "MILLIMET" millimetres, "MIL"
// (not as the start of "MILLIMETRES") mil, "INCH" inch; a later test wins.
// The text is upper-cased.
int UnitCodeFromWords(const std::string& upper_text, int code);

// Matches the header fields (trimmed and upper-cased). Names that say
// exactly which value a column holds win; the loose tests (a letter X or Y,
// "ROT" anywhere) serve only a key that nothing else matched, and only a
// column no other key holds. A key no field names stays at kNoColumn. The
// header of the centre's X column may name the list's unit, also by the
// whole word "IN" ("X (IN)") when it names no other.
CsvColumns MatchCsvHeader(const csv_row& header, int& unit_code);

// Logs the keys the header left out; a missing pattern, comment or centre
// reads column 0. (A list without a designator column is not read at all.)
void UseDefaultsForMissingColumns(CsvColumns& columns);

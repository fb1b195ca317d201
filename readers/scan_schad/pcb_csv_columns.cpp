#include "readers/scan_schad/pcb_csv_columns.h"

#include <initializer_list>
#include <string_view>

#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/units.h"

namespace {

struct ExactNames {
  CsvKey Key;
  std::initializer_list<std::string_view> Names;
};

const ExactNames kExactNames[] = {
    {CsvKey::Designator, {"DESIGNATOR", "REFDES"}},
    {CsvKey::Pattern, {"PATTERN", "FOOTPRINT", "TYPE", "PACKAGE"}},
    {CsvKey::Comment, {"COMMENT", "VALUE", "NAME"}},
    {CsvKey::Layer, {"LAYER", "TB", "SIDE"}},
    {CsvKey::MidX, {"MID X", "LOCATION X", "LOCATIONX"}},
    {CsvKey::MidY, {"MID Y", "LOCATION Y", "LOCATIONY"}},
    {CsvKey::RefX, {"REF X"}},
    {CsvKey::RefY, {"REF Y"}},
    {CsvKey::PadX, {"PAD X"}},
    {CsvKey::PadY, {"PAD Y"}},
    {CsvKey::SMT, {"SMT"}},
    {CsvKey::Rotation, {"ROTATION"}},
};

struct LooseTest {
  CsvKey Key;
  bool (*Matches)(const std::string& field);
};

const LooseTest kLooseTests[] = {
    {CsvKey::MidX, [](const std::string& f) { return f.find('X') != std::string::npos; }},
    {CsvKey::MidY, [](const std::string& f) { return f.find('Y') != std::string::npos && f != "LAYER"; }},
    {CsvKey::Rotation, [](const std::string& f) { return f.find("ROT") != std::string::npos; }},
};

struct MissingKey {
  CsvKey Key;
  std::initializer_list<const char*> Lines;
  int Column;  // what the key reads when no header names it
};

const MissingKey kMissingKeys[] = {
    {CsvKey::Pattern, {"Component Pattern/Package/Footprint/Type not found in Header line of CSV file"}, 0},
    {CsvKey::Comment, {"Component Value/Comment not found in Header line of CSV file"}, 0},
    {CsvKey::MidX, {"Component Mid X not found in Header line of CSV file"}, 0},
    {CsvKey::MidY, {"Component Mid Y not found in Header line of CSV file"}, 0},
    {CsvKey::Layer,
     {"Component Layer not found in Header line of CSV file", "We will assume all components are the TOP layer"},
     kNoColumn},
    {CsvKey::Rotation,
     {"Component Rotation not found in Header line of CSV file", "We will assume all components are 0 degrees"},
     kNoColumn},
};

bool HasMilOutsideMillimetre(const std::string& text) {
  for (size_t at = text.find("MIL"); at != std::string::npos; at = text.find("MIL", at + 1))
    if (text.compare(at, 8, "MILLIMET") != 0) return true;
  return false;
}

// `word` standing alone in `text`: no letter or digit on either side.
bool HasWholeWord(const std::string& text, std::string_view word) {
  auto joins = [&text](size_t at) { return at < text.size() && (IsLetter(text[at]) || IsDigit(text[at])); };
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    if ((at == 0 || !joins(at - 1)) && !joins(at + word.size())) return true;
  return false;
}

// The unit the centre's X header names: as any header line names one, or by
// the short word "in" ("X (in)", "X [in]", "X in"), which lists written in
// inches use and which only counts when no other unit is named.
int UnitOfCentreHeader(const std::string& field, int code) {
  constexpr int kNoneNamed = 0;
  const int named = UnitCodeFromWords(field, kNoneNamed);
  if (named != kNoneNamed) return named;
  return HasWholeWord(field, "IN") ? kUnitInch : code;
}

bool IsHeld(const CsvColumns& columns, int column) {
  for (int held : columns.Column)
    if (held == column) return true;
  return false;
}

}  // namespace

int UnitCodeFromWords(const std::string& upper_text, int code) {
  if (upper_text.find("MM") != std::string::npos || upper_text.find("MILLIMET") != std::string::npos) code = kUnitMm;
  if (HasMilOutsideMillimetre(upper_text)) code = kUnitMil;
  if (upper_text.find("INCH") != std::string::npos) code = kUnitInch;
  return code;
}

CsvColumns MatchCsvHeader(const csv_row& header, int& unit_code) {
  CsvColumns columns;
  columns.Column.fill(kNoColumn);
  // A key ends on the last column that names it.
  for (int i = 0; i < static_cast<int>(header.size()); ++i)
    for (const ExactNames& exact : kExactNames)
      for (std::string_view name : exact.Names)
        if (header[i] == name) columns.Column[static_cast<int>(exact.Key)] = i;

  // "Mid X" must not end on "Pad X", nor a "TYPE" column become a Y
  // coordinate, as they did when the letter tests ran on every column.
  for (const LooseTest& loose : kLooseTests) {
    int& column = columns.Column[static_cast<int>(loose.Key)];
    if (column != kNoColumn) continue;
    int found = kNoColumn;
    for (int i = 0; i < static_cast<int>(header.size()); ++i)
      if (!IsHeld(columns, i) && loose.Matches(header[i])) found = i;
    column = found;
  }
  if (columns[CsvKey::MidX] != kNoColumn) unit_code = UnitOfCentreHeader(header[columns[CsvKey::MidX]], unit_code);
  return columns;
}

void UseDefaultsForMissingColumns(CsvColumns& columns) {
  for (const MissingKey& missing : kMissingKeys) {
    int& column = columns.Column[static_cast<int>(missing.Key)];
    if (column != kNoColumn) continue;
    for (const char* line : missing.Lines) LogLine(line);
    column = missing.Column;
  }
}

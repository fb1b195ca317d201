#include "feeders/feeder_tables.h"

#include <unordered_map>
#include <vector>

#include "app/form1.h"
#include "feeders/table_rows.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

std::string SplitAtBracket(const std::string& text) { return text.substr(0, text.find('[')); }

namespace {

char FirstCharacter(const std::string& text) { return text.empty() ? '\0' : text.front(); }

// Both sides of a value comparison go through this one function, so a value
// written the same way on the board and in the table always compares equal
// ("10K" and "10K" under letter R both become "10.00k").
std::string LibraryValueKey(const std::string& normalised) { return RemoveBlanks(SplitAtBracket(normalised)); }

struct TableSwitches {
  bool has_value = false, has_comment = false, has_package = false, has_pattern = false;
  bool has_feeder = false, has_substitute = false;
};

TableSwitches ReadSwitches(const TableRow& row) {
  TableSwitches s;
  s.has_value = HasTableColumn(row, "Value");
  s.has_comment = HasTableColumn(row, "Comment");
  s.has_package = HasTableColumn(row, "Package");
  s.has_pattern = HasTableColumn(row, "Pattern");
  s.has_feeder = HasTableColumn(row, "Feeder");
  s.has_substitute = HasTableColumn(row, "Substitute");
  return s;
}

// Only the columns the table has: a library without a "Cost" column leaves
// the feeders' costs alone instead of zeroing them.
void ApplyLibraryRow(const TableRow& row, const TableSwitches& s, T_Feeder& feeder) {
  if (s.has_feeder) {
    // The components carry their feeder's number too (the PIK list's ID
    // column and the test dump print it), so they follow the new number.
    feeder.FeederID = CellInteger(TableCell(row, "Feeder"));
    for (T_Component* component : feeder.Components)
      if (component) component->ID = feeder.FeederID;
  }
  if (HasTableColumn(row, "Rotation")) feeder.Rotation = static_cast<float>(CellInteger(TableCell(row, "Rotation")));
  if (HasTableColumn(row, "Cost")) feeder.Cost = static_cast<float>(CellDecimal(TableCell(row, "Cost")));
  if (HasTableColumn(row, "Type")) feeder.TYPE = CellInteger(TableCell(row, "Type"));
  if (HasTableColumn(row, "Head")) feeder.Head = CellInteger(TableCell(row, "Head"));
  if (!s.has_substitute) return;
  if (HasTableColumn(row, "Height")) feeder.Height = CellInteger(TableCell(row, "Height"));
  if (HasTableColumn(row, "Clicks")) feeder.PCNT = CellInteger(TableCell(row, "Clicks"));
  if (HasTableColumn(row, "Lower")) feeder.LCNT = CellInteger(TableCell(row, "Lower"));
  if (HasTableColumn(row, "Check")) feeder.SLV = CellInteger(TableCell(row, "Check"));
  if (HasTableColumn(row, "BigPad")) feeder.BigPad = TableCell(row, "BigPad").find("yes") != std::string::npos;
}

bool IsPassiveLetter(char letter) { return letter == 'C' || letter == 'R' || letter == 'L' || letter == 'Z'; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

int UpdateFeedersFromTable(TStringGrid* grid) {
  if (!grid) return 0;
  if (grid->ColWidths.empty()) grid->ColWidths.resize(1);
  grid->ColWidths[0] = 30;

  const ValueNormalisationOptions options = FormNormalisationOptions();
  // The feeders' value keys under each class letter, built once per letter.
  std::unordered_map<char, std::vector<std::string>> feeder_keys;
  auto keys_for = [&](char letter) -> const std::vector<std::string>& {
    auto [it, inserted] = feeder_keys.try_emplace(letter);
    if (inserted) {
      for (const T_Feeder& feeder : FeederList) {
        const T_Component* first = feeder.Components.empty() ? nullptr : feeder.Components.front();
        const std::string comment = first ? first->Comment : std::string();
        const std::string pattern = first ? first->Pattern : std::string();
        it->second.push_back(LibraryValueKey(NormaliseValueText(comment, letter, options, pattern)));
      }
    }
    return it->second;
  };

  int matches = 0;
  for (int r = 1; r < grid->RowCount(); ++r) {
    const TableRow row = ReadTableRow(*grid, r, 0);
    if (IsEmptyTableRow(row)) continue;
    const TableSwitches s = ReadSwitches(row);
    const char letter = UpperAscii(FirstCharacter(TableCell(row, "D[0]")));
    std::string value;
    if (s.has_value)
      value = TableCell(row, "Value");
    else if (s.has_comment)
      value = TableCell(row, "Comment");
    std::string package_cell;
    if (s.has_package)
      package_cell = TableCell(row, "Package");
    else if (s.has_pattern)
      package_cell = TableCell(row, "Pattern");
    const std::string key = LibraryValueKey(NormaliseValue(value, letter, package_cell));
    const std::string package = KeepAlphanumerics(package_cell);

    const std::vector<std::string>& comments = keys_for(letter);
    size_t index = 0;
    for (T_Feeder& feeder : FeederList) {
      const std::string& comment = comments[index++];
      if (feeder.Components.empty()) continue;
      const T_Component& first = *feeder.Components.front();
      const bool fits = Contains(KeepAlphanumerics(first.Pattern), package);
      if (!fits) continue;
      const bool value_fits = IsPassiveLetter(FirstCharacter(first.Designator))
                                  ? comment == key
                                  : Contains(comment, key) || Contains(key, comment);
      if (!value_fits) continue;
      ++matches;
      ApplyLibraryRow(row, s, feeder);
    }
  }
  SetStatus(Format("Feeders updated: %i", matches));
  return matches;
}

#include "feeders/feeder_tables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "feeders/package_fits.h"
#include "feeders/value_fit_index.h"
#include "feeders/table_rows.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "model/saturating_cast.h"
#include "model/text_search.h"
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

// What a row sets, read from its cells once: a row that thousands of
// feeders take is not parsed again for each, and a cell may be a long run
// of blanks before its number. Only the columns the table has: a library
// without a "Cost" column leaves the feeders' costs alone instead of
// zeroing them.
struct LibraryRowValues {
  std::optional<int> feeder;
  std::optional<float> rotation, cost;
  std::vector<std::pair<int T_Feeder::*, int>> integers;
  std::optional<bool> big_pad;
};

LibraryRowValues ReadLibraryRowValues(const TableRow& row, const TableSwitches& s) {
  LibraryRowValues v;
  if (s.has_feeder) v.feeder = CellInteger(TableCell(row, "Feeder"));
  if (HasTableColumn(row, "Rotation")) v.rotation = static_cast<float>(CellInteger(TableCell(row, "Rotation")));
  if (HasTableColumn(row, "Cost")) v.cost = static_cast<float>(CellDecimal(TableCell(row, "Cost")));
  auto integer = [&](const char* key, int T_Feeder::*field) {
    if (HasTableColumn(row, key)) v.integers.emplace_back(field, CellInteger(TableCell(row, key)));
  };
  integer("Type", &T_Feeder::TYPE);
  integer("Head", &T_Feeder::Head);
  if (!s.has_substitute) return v;
  integer("Height", &T_Feeder::Height);
  integer("Clicks", &T_Feeder::PCNT);
  integer("Lower", &T_Feeder::LCNT);
  integer("Check", &T_Feeder::SLV);
  if (HasTableColumn(row, "BigPad")) v.big_pad = TableCell(row, "BigPad").find("yes") != std::string::npos;
  return v;
}

void ApplyLibraryRow(const LibraryRowValues& v, T_Feeder& feeder) {
  if (v.feeder) {
    // The components carry their feeder's number too (the PIK list's ID
    // column and the test dump print it), so they follow the new number.
    feeder.FeederID = *v.feeder;
    for (T_Component* component : feeder.Components)
      if (component) component->ID = feeder.FeederID;
  }
  if (v.rotation) feeder.Rotation = *v.rotation;
  if (v.cost) feeder.Cost = *v.cost;
  for (const auto& [field, value] : v.integers) feeder.*field = value;
  if (v.big_pad) feeder.BigPad = *v.big_pad;
}

bool IsPassiveLetter(char letter) { return letter == 'C' || letter == 'R' || letter == 'L' || letter == 'Z'; }

// What the rows test of a feeder with components, taken once.
struct LibraryFeeder {
  T_Feeder* feeder = nullptr;
  std::string pattern;  // the first component's, letters, digits and dots only
  bool passive = false;
};

// One row of the table as the feeders are tested against it.
struct LibraryRow {
  std::string key;      // the value, read under the row's letter
  std::string package;  // letters, digits and dots only
  char value_class = 0;
  size_t probe = 0;     // its place among the rows of its class
  LibraryRowValues values;
};

// The feeders' value keys as one class of row letter reads them. A passive
// feeder fits a row of equal key only, so those are found by key; the
// others fit by containment either way, found through a ValueFitIndex.
struct ClassKeys {
  std::vector<std::string> keys;                     // by index into the feeders
  KeyedTextMap<std::vector<size_t>> passive_by_key;  // indices in feeder order
  std::vector<size_t> others;                        // indices in feeder order
  std::unique_ptr<ValueFitIndex> other_fits;         // over the others' keys
};

std::vector<LibraryFeeder> ReadLibraryFeeders() {
  std::vector<LibraryFeeder> feeders;
  for (T_Feeder& feeder : FeederList) {
    if (feeder.Components.empty()) continue;
    const T_Component& first = *feeder.Components.front();
    feeders.push_back({&feeder, KeepAlphanumerics(first.Pattern), IsPassiveLetter(FirstCharacter(first.Designator))});
  }
  return feeders;
}

LibraryRow ReadLibraryRow(const TableRow& cells) {
  LibraryRow row;
  const TableSwitches s = ReadSwitches(cells);
  const char letter = UpperAscii(FirstCharacter(TableCell(cells, "D[0]")));
  std::string value;
  if (s.has_value)
    value = TableCell(cells, "Value");
  else if (s.has_comment)
    value = TableCell(cells, "Comment");
  std::string package_cell;
  if (s.has_package)
    package_cell = TableCell(cells, "Package");
  else if (s.has_pattern)
    package_cell = TableCell(cells, "Pattern");
  row.key = LibraryValueKey(NormaliseValue(value, letter, package_cell));
  row.package = KeepAlphanumerics(package_cell);
  row.value_class = NormalisationClass(letter);
  row.values = ReadLibraryRowValues(cells, s);
  return row;
}

// The keys of one class, and the index of the others' keys against the keys
// of the rows of that class (their probes numbered in row order).
ClassKeys ReadClassKeys(const std::vector<LibraryFeeder>& feeders, char value_class,
                        const std::vector<std::string_view>& row_keys, const ValueNormalisationOptions& options) {
  ClassKeys keys;
  keys.keys.reserve(feeders.size());
  for (size_t i = 0; i < feeders.size(); ++i) {
    const T_Component& first = *feeders[i].feeder->Components.front();
    keys.keys.push_back(LibraryValueKey(NormaliseValueText(first.Comment, value_class, options, first.Pattern)));
    if (feeders[i].passive)
      keys.passive_by_key[keys.keys.back()].push_back(i);
    else
      keys.others.push_back(i);
  }
  std::vector<std::string_view> other_keys;
  other_keys.reserve(keys.others.size());
  for (size_t i : keys.others) other_keys.push_back(keys.keys[i]);
  keys.other_fits = std::make_unique<ValueFitIndex>(other_keys, row_keys);
  return keys;
}

}  // namespace

int UpdateFeedersFromTable(TStringGrid* grid) {
  if (!grid) return 0;
  if (grid->ColWidths.empty()) grid->ColWidths.resize(1);
  grid->ColWidths[0] = 30;

  const ValueNormalisationOptions options = FormNormalisationOptions();
  std::vector<LibraryRow> rows;
  for (int r = 1; r < grid->RowCount(); ++r) {
    const TableRow cells = ReadTableRow(*grid, r, 0);
    if (!IsEmptyTableRow(cells)) rows.push_back(ReadLibraryRow(cells));
  }
  std::map<char, std::vector<std::string_view>> row_keys_of_class;
  for (LibraryRow& row : rows) {
    std::vector<std::string_view>& row_keys = row_keys_of_class[row.value_class];
    row.probe = row_keys.size();
    row_keys.push_back(row.key);
  }
  const std::vector<LibraryFeeder> feeders = ReadLibraryFeeders();
  std::map<char, ClassKeys> class_keys;
  for (const auto& [value_class, row_keys] : row_keys_of_class)
    class_keys.emplace(value_class, ReadClassKeys(feeders, value_class, row_keys, options));

  // A table's columns are its header's, so every row that fits a feeder
  // sets the same fields of it: the last one to fit gives its values, and
  // each feeder takes that row once. Rows of one class and key fit the same
  // feeders by value: those feeders are found once for all of them, and
  // each feeder's pattern is searched for all their packages in one pass.
  RowsByValue by_value;
  for (size_t r = 0; r < rows.size(); ++r)
    by_value.Add(std::string(1, rows[r].value_class) + rows[r].key, rows[r].package, r);

  constexpr size_t kNoRow = SIZE_MAX;
  std::vector<size_t> last_fit(feeders.size(), kNoRow);
  std::vector<size_t> fitting, other_fits;
  uint64_t matches = 0;
  for (RowsByValue::Group& group : by_value.Groups()) {
    const LibraryRow& row = rows[group.first];
    ClassKeys& keys = class_keys.at(row.value_class);
    // The feeders whose value fits: the passive ones of equal key and the
    // others whose key holds the row's or lies within it.
    fitting.clear();
    if (const auto equal = keys.passive_by_key.find(row.key); equal != keys.passive_by_key.end())
      fitting = equal->second;
    keys.other_fits->Fitting(row.probe, other_fits);
    for (size_t other : other_fits) fitting.push_back(keys.others[other]);
    for (size_t i : fitting) {
      const PackageFits::Fit fit = group.packages.In(feeders[i].pattern);
      if (fit.rows == 0) continue;
      matches += fit.rows;
      if (last_fit[i] == kNoRow || fit.last > last_fit[i]) last_fit[i] = fit.last;
    }
  }
  for (size_t i = 0; i < feeders.size(); ++i)
    if (last_fit[i] != kNoRow) ApplyLibraryRow(rows[last_fit[i]].values, *feeders[i].feeder);
  // A table of thousands of rows that all fit thousands of feeders counts
  // more fits than an int holds.
  const int updated = SaturatedCast<int>(static_cast<double>(matches));
  SetStatus(Format("Feeders updated: %i", updated));
  return updated;
}

// The tray setup table: applying it to the feeders, and showing one row of
// it in the panel under the grid.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "feeders/feeder_tables.h"
#include "feeders/package_fits.h"
#include "feeders/table_rows.h"
#include "feeders/value_fit_index.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "model/text_search.h"
#include "outputs/field_routines.h"

namespace {

char FirstCharacter(const std::string& text) { return text.empty() ? '\0' : text.front(); }

// The same reduction on the tray value and on the feeder's comment, so a
// "4K7" resistor matches a "4K7" tray row (both " 4.70k").
std::string TrayValueKey(const std::string& value, char class_letter, const ValueNormalisationOptions& options,
                         bool log) {
  const std::string reduced = KeepAlphanumerics(value);
  return RemoveBlanks(log ? NormaliseValue(reduced, class_letter) : NormaliseValueText(reduced, class_letter, options));
}

// Slots above 30 face the other way, as the feeder positions place them.
constexpr int kFrontSlots = 30;

// The pattern the row gives its feeders, when "Substitute" is on and the
// cell is not empty; otherwise none.
const std::string* SubstitutePattern(const TableRow& row) {
  if (!Form1->CheckBox15->Checked()) return nullptr;
  const std::string& substitute = TableCell(row, "Substitute");
  return substitute.empty() ? nullptr : &substitute;
}

// What a row sets, read from its cells once: a row that thousands of
// feeders take is not parsed again for each. Only the columns the table
// has.
struct TrayRowValues {
  const std::string* substitute = nullptr;  // into the row's cells
  std::vector<std::pair<int T_Feeder::*, int>> integers;
  std::optional<float> pos_x, pos_y;
  std::optional<int> rotation;
};

TrayRowValues ReadTrayRowValues(const TableRow& row) {
  TrayRowValues v;
  v.substitute = SubstitutePattern(row);
  auto integer = [&](const char* key, int T_Feeder::*field) {
    if (HasTableColumn(row, key)) v.integers.emplace_back(field, CellInteger(TableCell(row, key)));
  };
  auto decimal = [&](const char* key, int T_Feeder::*field) {
    if (HasTableColumn(row, key)) v.integers.emplace_back(field, CellDecimalCut(TableCell(row, key)));
  };
  integer("Type", &T_Feeder::TYPE);
  if (HasTableColumn(row, "POSX")) v.pos_x = static_cast<float>(CellInteger(TableCell(row, "POSX")));
  if (HasTableColumn(row, "POSY")) v.pos_y = static_cast<float>(CellInteger(TableCell(row, "POSY")));
  integer("MATP", &T_Feeder::MATP);
  integer("DIMX", &T_Feeder::DIMX);
  integer("DIMY", &T_Feeder::DIMY);
  integer("PITX", &T_Feeder::PITX);
  decimal("PITY", &T_Feeder::PITY);
  decimal("UPDP", &T_Feeder::UPDP);
  decimal("PTRX", &T_Feeder::PTRX);
  decimal("PTRY", &T_Feeder::PTRY);
  decimal("PTRZ", &T_Feeder::PTRZ);
  decimal("LCST", &T_Feeder::LCST);
  decimal("LCEN", &T_Feeder::LCEN);
  decimal("DMP", &T_Feeder::DMP);
  if (HasTableColumn(row, "Rotation")) v.rotation = CellInteger(TableCell(row, "Rotation"));
  return v;
}

void ApplyTrayRow(const TrayRowValues& v, T_Feeder& feeder) {
  // The substitute pattern goes to every component of the feeder, so the
  // feeder's parts stay alike.
  if (v.substitute)
    for (T_Component* component : feeder.Components) component->Pattern = *v.substitute;
  for (const auto& [field, value] : v.integers) feeder.*field = value;
  if (v.pos_x) feeder.PosX = *v.pos_x;
  if (v.pos_y) feeder.PosY = *v.pos_y;
  if (v.rotation) {
    // Not reduced to 0..360: 270 on slot 40 stays 450, as the machine takes it.
    const double turned = static_cast<double>(*v.rotation) + (feeder.FeederID > kFrontSlots ? 180.0 : 0.0);
    feeder.Rotation = static_cast<float>(turned);
  }
}

// What the rows test of a feeder with components. Only rows of its
// designator's first letter reach it, so its value is read under that letter
// alone, once.
struct TrayFeeder {
  T_Feeder* feeder = nullptr;
  std::string value;
  std::string pattern;  // the first component's, letters, digits and dots only
};

// One row of the table as the feeders are tested against it.
struct TrayRow {
  TableRow cells;
  char letter = 0;
  std::string value;    // read under the row's letter
  std::string package;  // letters, digits and dots only
  size_t probe = 0;     // its place among the rows of its letter
  TrayRowValues values;
};

// The feeders of one designator letter, and the index of their values
// against the values of the rows of that letter.
struct TrayGroup {
  std::vector<TrayFeeder> feeders;  // in feeder order
  std::vector<std::string_view> row_values;
  std::unique_ptr<ValueFitIndex> fits;
};

size_t Slot(char letter) { return static_cast<unsigned char>(letter); }

// Without substitutes no row changes what a later row fits, and every row
// that fits a feeder sets the same fields of it (a table's columns are its
// header's): the last row to fit gives its values, and each feeder takes
// that row once. Rows of one letter and value fit the same feeders by
// value: those are found once for all of them, and each feeder's pattern
// is searched for all their packages in one pass.
void ApplyLastFittingRows(const std::vector<TrayRow>& rows, std::array<TrayGroup, 256>& groups) {
  RowsByValue by_value;
  for (size_t r = 0; r < rows.size(); ++r)
    by_value.Add(std::string(1, rows[r].letter) + rows[r].value, rows[r].package, r);
  constexpr size_t kNoRow = SIZE_MAX;
  std::array<std::vector<size_t>, 256> last_fit;
  std::vector<size_t> fitting;
  for (RowsByValue::Group& value : by_value.Groups()) {
    const TrayRow& row = rows[value.first];
    TrayGroup& group = groups[Slot(row.letter)];
    std::vector<size_t>& last = last_fit[Slot(row.letter)];
    if (last.empty()) last.assign(group.feeders.size(), kNoRow);
    group.fits->Fitting(row.probe, fitting);
    for (size_t i : fitting) {
      const PackageFits::Fit fit = value.packages.In(group.feeders[i].pattern);
      if (fit.rows > 0 && (last[i] == kNoRow || fit.last > last[i])) last[i] = fit.last;
    }
  }
  for (size_t slot = 0; slot < groups.size(); ++slot)
    for (size_t i = 0; i < last_fit[slot].size(); ++i)
      if (last_fit[slot][i] != kNoRow) ApplyTrayRow(rows[last_fit[slot][i]].values, *groups[slot].feeders[i].feeder);
}

}  // namespace

void UpdateTrayFeeder(TStringGrid* grid) {
  SetStatus("UpdateTrayFeeder");
  if (!grid) return;
  grid->ColWidths.assign(static_cast<size_t>(std::max(grid->ColCount(), 1)), 10);
  grid->ColWidths[0] = 30;

  const ValueNormalisationOptions options = FormNormalisationOptions();
  std::vector<TrayRow> rows;
  for (int r = 1; r < grid->RowCount(); ++r) {
    ProbeMap = ReadTableRow(*grid, r, 1);
    if (IsEmptyTableRow(ProbeMap)) continue;
    TrayRow& row = rows.emplace_back();
    row.cells = ProbeMap;
    row.letter = FirstCharacter(TableCell(row.cells, "D[0]"));
    row.value = TrayValueKey(TableCell(row.cells, "Value"), UpperAscii(row.letter), options, true);
    row.package = KeepAlphanumerics(TableCell(row.cells, "Package"));
  }
  // Once every row is in place: a row's values point into its own cells.
  for (TrayRow& row : rows) row.values = ReadTrayRowValues(row.cells);
  std::array<TrayGroup, 256> groups;
  for (TrayRow& row : rows) {
    std::vector<std::string_view>& values = groups[Slot(row.letter)].row_values;
    row.probe = values.size();
    values.push_back(row.value);
  }
  // Only the letters some row names need their feeders' values.
  for (T_Feeder& feeder : FeederList) {
    if (feeder.Components.empty()) continue;
    const T_Component& first = *feeder.Components.front();
    const char letter = FirstCharacter(first.Designator);
    TrayGroup& group = groups[Slot(letter)];
    if (group.row_values.empty()) continue;
    group.feeders.push_back(
        {&feeder, TrayValueKey(first.Comment, UpperAscii(letter), options, false), KeepAlphanumerics(first.Pattern)});
  }
  for (TrayGroup& group : groups) {
    if (group.row_values.empty()) continue;
    std::vector<std::string_view> values;
    values.reserve(group.feeders.size());
    for (const TrayFeeder& tray : group.feeders) values.push_back(tray.value);
    group.fits = std::make_unique<ValueFitIndex>(values, group.row_values);
  }

  if (std::none_of(rows.begin(), rows.end(), [](const TrayRow& row) { return row.values.substitute; })) {
    ApplyLastFittingRows(rows, groups);
    return;
  }
  // A substituted pattern changes which later rows fit: the rows apply in
  // turn.
  std::vector<size_t> fitting;
  for (const TrayRow& row : rows) {
    TrayGroup& group = groups[Slot(row.letter)];
    // A substituted pattern is the one the following rows test.
    const std::string* substitute = row.values.substitute;
    const std::string substitute_pattern = substitute ? KeepAlphanumerics(*substitute) : std::string();
    group.fits->Fitting(row.probe, fitting);
    for (size_t i : fitting) {
      TrayFeeder& tray = group.feeders[i];
      if (!ContainsText(tray.pattern, row.package)) continue;
      ApplyTrayRow(row.values, *tray.feeder);
      if (substitute) tray.pattern = substitute_pattern;
    }
  }
}

void TForm1::StringGrid3MouseDown(int col, int row) {
  if (col != 0 || row < 0) return;
  // The clicked row alone: a key the grid has no column for shows empty,
  // never a value left over from another row.
  ProbeMap = ReadTableRow(*StringGrid3, row, 1);
  const TableRow& cells = ProbeMap;
  auto integer_text = [&](const char* key) { return Format("%i", CellInteger(TableCell(cells, key))); };
  Edit27->SetText(TableCell(cells, "Value"));
  Edit28->SetText(TableCell(cells, "Package"));
  Edit9->SetText(integer_text("POSX"));
  Edit10->SetText(integer_text("POSY"));
  MaskEdit4->SetText(integer_text("MATP"));
  Edit13->SetText(integer_text("DIMX"));
  Edit14->SetText(integer_text("DIMY"));
  Edit11->SetText(integer_text("PITX"));
  Edit12->SetText(integer_text("PITY"));
  CheckBox7->SetChecked(CellDecimal(TableCell(cells, "UPDP")) != 0);
  CheckBox29->SetChecked(CellDecimal(TableCell(cells, "DMP")) != 0);
}

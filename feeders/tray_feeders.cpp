// The tray setup table: applying it to the feeders, and showing one row of
// it in the panel under the grid.
#include <algorithm>
#include <vector>

#include "app/form1.h"
#include "feeders/feeder_tables.h"
#include "feeders/table_rows.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

char FirstCharacter(const std::string& text) { return text.empty() ? '\0' : text.front(); }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The same reduction on the tray value and on the feeder's comment, so a
// "4K7" resistor matches a "4K7" tray row (both " 4.70k").
std::string TrayValueKey(const std::string& value, char class_letter, const ValueNormalisationOptions& options,
                         bool log) {
  const std::string reduced = KeepAlphanumerics(value);
  return RemoveBlanks(log ? NormaliseValue(reduced, class_letter) : NormaliseValueText(reduced, class_letter, options));
}

// Slots above 30 face the other way, as the feeder positions place them.
constexpr int kFrontSlots = 30;

void ApplyIntegerColumn(const TableRow& row, const char* key, int& field) {
  if (HasTableColumn(row, key)) field = CellInteger(TableCell(row, key));
}
void ApplyDecimalColumn(const TableRow& row, const char* key, int& field) {
  if (HasTableColumn(row, key)) field = CellDecimalCut(TableCell(row, key));
}

void ApplyTrayRow(const TableRow& row, T_Feeder& feeder) {
  // The substitute pattern goes to every component of the feeder, so the
  // feeder's parts stay alike; an empty cell substitutes nothing.
  if (Form1->CheckBox15->Checked()) {
    const std::string& substitute = TableCell(row, "Substitute");
    if (!substitute.empty())
      for (T_Component* component : feeder.Components) component->Pattern = substitute;
  }
  ApplyIntegerColumn(row, "Type", feeder.TYPE);
  if (HasTableColumn(row, "POSX")) feeder.PosX = static_cast<float>(CellInteger(TableCell(row, "POSX")));
  if (HasTableColumn(row, "POSY")) feeder.PosY = static_cast<float>(CellInteger(TableCell(row, "POSY")));
  ApplyIntegerColumn(row, "MATP", feeder.MATP);
  ApplyIntegerColumn(row, "DIMX", feeder.DIMX);
  ApplyIntegerColumn(row, "DIMY", feeder.DIMY);
  ApplyIntegerColumn(row, "PITX", feeder.PITX);
  ApplyDecimalColumn(row, "PITY", feeder.PITY);
  ApplyDecimalColumn(row, "UPDP", feeder.UPDP);
  ApplyDecimalColumn(row, "PTRX", feeder.PTRX);
  ApplyDecimalColumn(row, "PTRY", feeder.PTRY);
  ApplyDecimalColumn(row, "PTRZ", feeder.PTRZ);
  ApplyDecimalColumn(row, "LCST", feeder.LCST);
  ApplyDecimalColumn(row, "LCEN", feeder.LCEN);
  ApplyDecimalColumn(row, "DMP", feeder.DMP);
  if (HasTableColumn(row, "Rotation")) {
    const int rotation = CellInteger(TableCell(row, "Rotation"));
    // Not reduced to 0..360: 270 on slot 40 stays 450, as the machine takes it.
    const double turned = static_cast<double>(rotation) + (feeder.FeederID > kFrontSlots ? 180.0 : 0.0);
    feeder.Rotation = static_cast<float>(turned);
  }
}

}  // namespace

void UpdateTrayFeeder(TStringGrid* grid) {
  SetStatus("UpdateTrayFeeder");
  if (!grid) return;
  grid->ColWidths.assign(static_cast<size_t>(std::max(grid->ColCount(), 1)), 10);
  grid->ColWidths[0] = 30;

  const ValueNormalisationOptions options = FormNormalisationOptions();
  for (int r = 1; r < grid->RowCount(); ++r) {
    ProbeMap = ReadTableRow(*grid, r, 1);
    const TableRow& row = ProbeMap;
    if (IsEmptyTableRow(row)) continue;
    const char letter = FirstCharacter(TableCell(row, "D[0]"));
    const char class_letter = UpperAscii(letter);
    const std::string tray_value = TrayValueKey(TableCell(row, "Value"), class_letter, options, true);
    const std::string tray_package = KeepAlphanumerics(TableCell(row, "Package"));

    for (T_Feeder& feeder : FeederList) {
      if (feeder.Components.empty()) continue;
      const T_Component& first = *feeder.Components.front();
      const std::string comment = TrayValueKey(first.Comment, class_letter, options, false);
      const bool value_fits = Contains(tray_value, comment) || Contains(comment, tray_value);
      if (!value_fits) continue;
      if (!Contains(KeepAlphanumerics(first.Pattern), tray_package)) continue;
      if (letter != FirstCharacter(first.Designator)) continue;
      ApplyTrayRow(row, feeder);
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

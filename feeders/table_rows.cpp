/*
 * Turns a grid row into a map from header text to cell text, and reads numbers from cells,
 * saturated to int. The normalisation options are taken from two form check boxes at each call.
 */
#include "feeders/table_rows.h"

#include "app/form1.h"
#include "model/c_format.h"
#include "outputs/machine_integers.h"
#include "platform/controls.h"

TableRow ReadTableRow(const TStringGrid& grid, int row, int first_col) {
  TableRow cells;
  for (int col = first_col; col < grid.ColCount(); ++col) cells[grid.Cell(col, 0)] = grid.Cell(col, row);
  return cells;
}

bool IsEmptyTableRow(const TableRow& row) {
  // A map with no entries, as when first_col lies past the last column, counts as empty.
  for (const auto& [header, cell] : row)
    if (!cell.empty()) return false;
  return true;
}

const std::string& TableCell(const TableRow& row, const std::string& key) {
  // Static, so the returned reference stays valid when the key is missing; otherwise it refers
  // into row, which must outlive it.
  static const std::string kEmpty;
  const auto it = row.find(key);
  return it == row.end() ? kEmpty : it->second;
}

bool HasTableColumn(const TableRow& row, const std::string& key) { return row.find(key) != row.end(); }

int CellInteger(const std::string& text) { return SaturatedCast<int>(static_cast<double>(CAtol(text))); }

int CellDecimalCut(const std::string& text) { return SaturatedCast<int>(CAtof(text)); }

double CellDecimal(const std::string& text) { return CAtof(text); }

ValueNormalisationOptions FormNormalisationOptions() {
  ValueNormalisationOptions options;
  options.advanced_reading = Form1->CheckBox6->Checked();
  options.blank_means_nf = Form1->CheckBox8->Checked();
  return options;
}

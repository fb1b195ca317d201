/*
 * Edits a grid's rows through a string-list clipboard, and tracks a row range picked with the
 * mouse in three shared globals. Insert, delete, copy, cut and paste act on columns 1 and up of
 * data rows only, and shift rows by copying cell texts from row to row. The mouse handlers set the
 * range globals, and GridCellAppearance reads them to decide which cells are highlighted.
 */
#include "feeders/grid_rows.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/strings.h"

// Anchor row of the picked range; 1 is the first data row under the header.
int RangeFirstRow = 1;
int RangeLastRow = 1;
bool RangeSelecting = false;

void ResetRowRange() {
  RangeFirstRow = 1;
  RangeLastRow = 1;
  RangeSelecting = false;
}

namespace {

// A data row lies below the header row 0 and inside the grid; a null grid has none.
bool IsDataRow(const TStringGrid* grid, int row) { return grid && row >= 1 && row < grid->RowCount(); }

void CopyRowCells(TStringGrid* grid, int from, int to) {
  for (int col = 1; col < grid->ColCount(); ++col) grid->SetCell(col, to, grid->Cell(col, from));
}

// Column c takes clipboard entry c-1: with five columns and two entries, columns 3 and 4 become
// empty; emptying the clipboard means a second paste writes blanks.
void FillRowFromClipboard(TStrings& clip, TStringGrid* grid, int row) {
  for (int col = 1; col < grid->ColCount(); ++col) {
    const int entry = col - 1;
    grid->SetCell(col, row, entry < clip.Count() ? clip[entry] : std::string());
  }
  clip.Clear();
}

}  // namespace

void GridInsertRow(TStringGrid* grid, int row) {
  if (!IsDataRow(grid, row)) return;
  TGridUpdate update(grid);
  const int rows = grid->RowCount();
  grid->SetRowCount(rows + 1);
  // Walks upward from the bottom so each row is copied down before it is overwritten; the opened
  // row is then blanked.
  for (int r = rows - 1; r >= row; --r) CopyRowCells(grid, r, r + 1);
  for (int col = 1; col < grid->ColCount(); ++col) grid->SetCell(col, row, {});
}

void GridDeleteRow(TStringGrid* grid, int row) {
  if (!IsDataRow(grid, row)) return;
  TGridUpdate update(grid);
  const int rows = grid->RowCount();
  for (int r = row; r < rows - 1; ++r) CopyRowCells(grid, r + 1, r);
  // The grid keeps one data row under its header: the last one is emptied.
  if (rows > 2)
    grid->SetRowCount(rows - 1);
  else
    for (int col = 1; col < grid->ColCount(); ++col) grid->SetCell(col, row, {});
}

void GridCopyRow(TStrings& clip, TStringGrid* grid, int row) {
  if (!IsDataRow(grid, row)) return;
  for (int col = 1; col < grid->ColCount(); ++col) clip.Add(grid->Cell(col, row));
}

void GridCutRow(TStrings& clip, TStringGrid* grid, int row) {
  if (!IsDataRow(grid, row)) return;
  // Copies before deleting, since the delete shifts the next row's cells into this one.
  GridCopyRow(clip, grid, row);
  GridDeleteRow(grid, row);
}

void GridPasteRow(TStrings& clip, TStringGrid* grid, int row) {
  if (!IsDataRow(grid, row)) return;
  TGridUpdate update(grid);
  FillRowFromClipboard(clip, grid, row);
}

void GridInsertPasteRow(TStrings& clip, TStringGrid* grid, int row) {
  if (!IsDataRow(grid, row)) return;
  TGridUpdate update(grid);
  GridInsertRow(grid, row);
  FillRowFromClipboard(clip, grid, row);
  RangeSelecting = false;
}

void GridRangeMouseDown(int row) {
  if (row >= 1) {
    RangeFirstRow = RangeLastRow = row;
    RangeSelecting = true;
  } else {
    RangeSelecting = false;
  }
}

void GridRangeMouseMove(int row, bool button_held) {
  // Hovering picks nothing: the anchor stays on the row the user clicked.
  if (!button_held || !RangeSelecting || row < 1) return;
  RangeLastRow = row;
}

void GridRangeMouseUp(int row) {
  if (RangeSelecting && row >= 1) RangeLastRow = row;
  RangeSelecting = false;
}

GridCellLook GridCellAppearance(int col, int row) {
  GridCellLook look;
  look.Raised = row == 0 || col == 0;
  // Orders the ends so an upward drag (first 7, last 3) highlights rows 3 to 7.
  const int low = std::min(RangeFirstRow, RangeLastRow);
  const int high = std::max(RangeFirstRow, RangeLastRow);
  look.Highlighted = !look.Raised && RangeSelecting && row >= low && row <= high;
  return look;
}

void GridFitColumnToText(TStringGrid* grid, int col, int text_width) {
  if (!grid || col < 0 || col >= grid->ColCount()) return;
  // Columns without a width of their own (0) take the one their text needs.
  auto& widths = grid->ColWidths;
  if (static_cast<int>(widths.size()) <= col) widths.resize(static_cast<size_t>(col) + 1, 0);
  // A 40-pixel text in a 30-pixel column widens it to 46; a 60-pixel column stays.
  if (widths[static_cast<size_t>(col)] < text_width + 6) widths[static_cast<size_t>(col)] = text_width + 6;
}

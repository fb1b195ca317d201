// Row editing of the feeder list grid through the row clipboard
// (RowClipboard), the row range the user picks with the mouse, and how a
// grid cell looks. Row 0 is the header row and column 0 the first column:
// the commands act on data rows only and never move column 0, which holds
// each row's feeder number or slot name.
#pragma once

#include <string>

class TStringGrid;
class TStrings;

// The picked rows: a click sets both ends and the anchor, a drag moves the
// last end; every row command acts on the anchor row RangeFirstRow.
// RangeSelecting is on while a drag is in progress.
extern int RangeFirstRow;
extern int RangeLastRow;
extern bool RangeSelecting;
void ResetRowRange();

// Each does nothing when row is not a data row of the grid.
void GridInsertRow(TStringGrid* grid, int row);
void GridDeleteRow(TStringGrid* grid, int row);
// Appends the row's texts of columns 1 and up; copies accumulate.
void GridCopyRow(TStrings& clip, TStringGrid* grid, int row);
void GridCutRow(TStrings& clip, TStringGrid* grid, int row);
// Columns 1 and up from the clipboard's first entries (empty texts when it
// holds fewer), then the clipboard is emptied.
void GridPasteRow(TStrings& clip, TStringGrid* grid, int row);
// A new row at row, filled as GridPasteRow does; the drag highlight ends.
void GridInsertPasteRow(TStrings& clip, TStringGrid* grid, int row);

// The mouse on the feeder list grid; row is the grid row under the pointer,
// -1 when the pointer is on no cell. Moves only count with a button held.
void GridRangeMouseDown(int row);
void GridRangeMouseMove(int row, bool button_held);
void GridRangeMouseUp(int row);

// How one cell is drawn: the header row and the first column raised, the
// dragged range highlighted. Drawing a text wider than its column widens
// the column to the text width + 6 pixels; it never narrows one.
struct GridCellLook {
  bool Raised = false;
  bool Highlighted = false;
};
GridCellLook GridCellAppearance(int col, int row);
void GridFitColumnToText(TStringGrid* grid, int col, int text_width);

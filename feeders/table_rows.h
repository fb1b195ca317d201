// Reading one row of a table grid by its header texts, and the number
// readings the table cells use. Shared by the library, fixed-feeder and tray
// table updates and the tray grid selection.
#pragma once

#include <map>
#include <string>

#include "feeders/value_normalisation.h"

class TStringGrid;

using TableRow = std::map<std::string, std::string>;

// Header text (row 0) to cell text of `row`, for columns first..ColCount-1;
// of two columns with one header the right-hand one counts.
TableRow ReadTableRow(const TStringGrid& grid, int row, int first_col);

// True when every cell of the row, in the columns read, is empty.
bool IsEmptyTableRow(const TableRow& row);

// The cell under `key`, or an empty text when the table has no such column.
const std::string& TableCell(const TableRow& row, const std::string& key);
bool HasTableColumn(const TableRow& row, const std::string& key);

// atol: leading blanks, sign, digits; no digits give 0. Saturated to 32 bits.
int CellInteger(const std::string& text);
// atof, cut toward zero to a whole number ("1e3" gives 1000, "-3.9" -3).
int CellDecimalCut(const std::string& text);
// atof.
double CellDecimal(const std::string& text);

// The options NormaliseValue reads, as the form holds them now.
ValueNormalisationOptions FormNormalisationOptions();

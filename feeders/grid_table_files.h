// The grid tables' CSV files: the feeder list, the component library, the
// tray library, the feeder list to alter, the fixed-feeder table and the
// component list. Each grid names its file through its own edit on the
// form; a CSV bill of materials loads as well (its title lines skipped).
#pragma once

#include <string>
#include <vector>

class TStringGrid;

// The text of the grid's file-name edit; empty for a grid without a table.
std::string GridTableFileName(const TStringGrid* grid);

// A grid with a fixed first column: the file's fields go to columns 1 and up.
void LoadGridFromCSV(TStringGrid* grid);
// A grid without a fixed column: the fields go to columns 0 and up.
void LoadGridFromCSVNoIndex(TStringGrid* grid);
// Every row, without column 0 / with all columns; rows end with CR LF.
void SaveGridToCSV(TStringGrid* grid);
void SaveGridToCSVAll(TStringGrid* grid);

// One row as comma text: a field holding a blank, a control character, a
// double quote or a comma is quoted, with its quotes doubled; a row whose
// only field is empty is "".
std::string CommaText(const std::vector<std::string>& fields);

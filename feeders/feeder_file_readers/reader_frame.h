// What every feeder file reader shares: which file a grid names, opening it,
// and the grid layout the readers fill.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TEdit;
class TStringGrid;

// The edit that names a grid's table file (StringGrid1 Edit23, StringGrid2
// Edit24, StringGrid3 Edit31, StringGrid4 Edit8, StringGrid5 Edit7,
// StringGrid6 Edit33); null for any other grid.
TEdit* FeederGridFileEdit(const TStringGrid* grid);

// Reads the whole file the grid names. On failure logs "cannot open file "
// and the name, and returns false.
bool ReadFeederGridFile(const TStringGrid* grid, std::string& bytes);

// Whether the file holds the format's whole header; when it does not, logs
// "The file is too short for a <format> header".
bool FeederFileHeaderPresent(std::string_view bytes, size_t header_bytes, const char* format);

// Empty grid with one fixed row of headers, no fixed column, 2 rows, and
// every column 40 pixels wide.
void SetUpFeederFileGrid(TStringGrid* grid, const std::vector<std::string>& headers);

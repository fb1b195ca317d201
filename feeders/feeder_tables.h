// Applying the tables the user edits (library, fixed feeders, tray setup) to
// the feeders generated from the board. A row names a part by its value and
// package; every feeder whose first component fits the row takes the row's
// settings. Only the columns a table has are applied, and a row whose cells
// are all empty matches nothing.
#pragma once

#include <string>

class TStringGrid;

// The library (StringGrid2) or fixed-feeder (StringGrid5) table: returns the
// number of (row, feeder) matches and shows it as "Feeders updated: %i".
int UpdateFeedersFromTable(TStringGrid* grid);

// The tray setup table (StringGrid3): type, pick position, rotation and the
// tray parameters of every matching feeder.
void UpdateTrayFeeder(TStringGrid* grid);

// The text before its first "[" ("100nF[0603]" -> "100nF"), or all of it.
std::string SplitAtBracket(const std::string& text);

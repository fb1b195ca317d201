// Reads an edited feeder grid (the layout ShowFeederList writes) back into
// FeederList: feeder numbers, rotations, types and heads, the machine
// parameters, costs and designator lists.
#pragma once

#include <string>

class TStringGrid;

// Each feeder takes the first grid row whose Comment and Pattern (blanks
// around them ignored) are those of its first component. Columns are found
// by their titles in row 0, so the grid is read as it was shown whatever
// the options say now. A feeder without a row keeps its settings; the
// components of a feeder take its new number.
void SaveGridtoNew_T_Feeder(TStringGrid* grid);

// Without leading and trailing spaces (tabs and inner spaces stay).
std::string TrimBlanks(const std::string& text);

// What the Panasonic programs share: their header dates, the board count
// of the panel and the texts inside their bracketed fields.
#pragma once

#include <string>
#include <string_view>

#include "model/records.h"

class OutputFile;
class WriterRun;

// "CREATE=" and "REVISE=" lines: the board's date, then a slash.
void WritePanasonicDates(OutputFile& out);

// Loads NoBoardsX and NoBoardsY from Edit18 and Edit20 and returns the
// boards the panel walk writes: 0 when either is below 1.
int LoadPanasonicBoardCount();

// A text for a "C(...)", "PC(...)" or "PN(...)" field: a bracket, the
// block's ";" or a line break inside would end the field or the line, so
// each becomes "_", with a warning naming the part.
std::string PanasonicField(WriterRun& run, std::string text, std::string_view part);

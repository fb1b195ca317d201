// What the Panasonic programs share: their header dates, the board count
// of the panel, the texts inside their bracketed fields and the quarter
// turn of the CM programs' angles.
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

// A board text for a "C(...)", "PC(...)" or "PN(...)" field: a bracket or
// the block's ";" inside would end the field, so each becomes "_", with a
// warning naming the part; a line break or other control character is the
// frame's "_" (WriterRun::BoardText).
std::string PanasonicField(WriterRun& run, std::string_view text, std::string_view part);
// A board text between the double quotes of the CM programs, which know no
// escape: control characters and double quotes become "_".
std::string PanasonicQuoted(WriterRun& run, std::string_view text, std::string_view part);

// The CM machines measure angles a quarter turn from the CAD's: the
// rotation plus 90, cut to whole degrees, taken modulo 360 with the sign
// of the rotation (0 gives 90, 90 gives 180, 270 gives 0).
int PanasonicCmBlockAngle(float rotation);
// The angle of a CM88 placement and a CM402 position row: the block angle
// with its half turns folded away (270 becomes 90, 180 becomes 0).
int PanasonicCmPlacementAngle(float rotation);

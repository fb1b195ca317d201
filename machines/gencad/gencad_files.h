// What the GenCAD placement file and its panel file share.
#pragma once

#include <string>

#include "model/text_file.h"

class WriterRun;

// The header both files open with: `format` is the line naming the
// format and its version ("GENCAD      1.3"), `drawing` the file's own name.
void WriteGenCADHeader(OutputFile& out, const char* format, const std::string& drawing, const std::string& revision);

// A board text as GenCAD reads it: a line break or other control
// character becomes "_" (BoardText); then one word as it stands, a text
// with a blank or a double quote between double quotes, a double quote
// inside becoming "_" with one warning naming the part.
std::string GenCADText(WriterRun& run, const std::string& board_text, const std::string& part);

// The panel file: a fixed sample panel of three boards, the first of them
// the file `panel_name` + ".CAD".
void WriteGenCADPanelFile(OutputFile& out, const std::string& panel_name, const std::string& revision);

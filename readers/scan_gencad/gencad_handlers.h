// Line handlers of the GenCAD reader. Each takes the read in hand, the trace
// and one whole line (first word included, carriage return cut); the reader
// hands every line that is not a section keyword to the handler of the
// section it stands in.
#pragma once

#include <string>

#include "readers/scan_gencad/gencad_read.h"

class OutputFile;

namespace gencad {

// Words of a line: names may be quoted ("R1", "Lib:Name", "0402, 10uF");
// a quoted name is taken whole and without its quotes.
std::string NextName(std::string& rest);
// The rest of the line as one text: a quoted text without its quotes, else
// the rest trimmed.
std::string RestAsText(std::string rest);

// $HEADER
void ReadGenCADHeaderLine(GenCADRead& read, OutputFile& trace, const std::string& line);

// $PADS and $PADSTACKS
void ReadGenCADPadsLine(GenCADRead& read, OutputFile& trace, const std::string& line);
void ReadGenCADPadStacksLine(GenCADRead& read, OutputFile& trace, const std::string& line);
// Appends a library pad under the pad name in hand; (x, y) is its corner.
void AppendGenCADPad(GenCADRead& read, const std::string& layer, float x, float y, float size_x, float size_y);

// $SHAPES
void ReadGenCADShapesLine(GenCADRead& read, OutputFile& trace, const std::string& line);
void AppendGenCADPin(GenCADRead& read, T_Pin pin);

// $COMPONENTS and $DEVICES
void ReadGenCADComponentsLine(GenCADRead& read, OutputFile& trace, const std::string& line);
void AppendGenCADComponent(GenCADRead& read);
void ReadGenCADDevicesLine(GenCADRead& read, OutputFile& trace, const std::string& line);

// $BOARD, $LAYERS, $TRACKS, $ROUTES, $SIGNALS
void ReadGenCADBoardLine(GenCADRead& read, OutputFile& trace, const std::string& line);
void ReadGenCADLayersLine(GenCADRead& read, OutputFile& trace, const std::string& line);
void ReadGenCADTracksLine(GenCADRead& read, OutputFile& trace, const std::string& line);
void ReadGenCADRoutesLine(GenCADRead& read, OutputFile& trace, const std::string& line);
void ReadGenCADSignalsLine(GenCADRead& read, OutputFile& trace, const std::string& line);

// After the last line: comments, sides and mount types from the library,
// the shapes placed on the board, and the board moved to its outline.
void PlaceGenCADShapes(GenCADRead& read);
// Moves the board so that its outline's bottom-left corner is (0, 0) and
// shows the outline's extent as the board size; outline points that are no
// number are left out of it with one line.
void MoveGenCADBoardToOutline(const GenCADRead& read);

}  // namespace gencad

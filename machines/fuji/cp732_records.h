// The fixed records of the CP732 program, in file order, transcribed one
// table per record; the writer puts its computed lines between them.
// Every field is quoted: the texts given here stand in the file as they are.
#pragma once

#include <string>
#include <string_view>

#include "machines/fuji/fuji_pgo_lines.h"
#include "machines/writer_frame.h"

// STRUCT (naming `generator`), MARK, NOZZLE, the PROGRAM header (naming
// the program) and the order element up to its line "PNLCOUNT","1". The
// CP732 and the Flexa files share these lines word for word, the generator
// aside. `program` is the bare, quote-safe text.
void WriteCp732Opening(OutputFile& out, std::string_view generator, const std::string& program);
// The DEVICE block with both stages, the FEEDER GROUP block and the column
// line of its element "01+" (the feeder rows follow).
void WriteCp732DeviceHead(OutputFile& out);
// The element "02+" and the SEQUENCE+ block line with its column line
// (the mark and placement rows follow).
void WriteCp732SequenceHead(OutputFile& out);
// The program head PGHEAD-, with the board size given as "%.2f".
void WriteCp732ProgramHead(OutputFile& out, const std::string& board_x, const std::string& board_y);
// One PARTNO block: a feeder's part name, its first component's pattern and
// its use count (bare, quote-safe texts).
void WriteCp732PartNumber(OutputFile& out, const std::string& name, const std::string& shape, int quantity);
// One PARTSHAPE block for a part type.
void WriteCp732PartShape(OutputFile& out, const std::string& shape);
// The PACKAGE block that ends the program.
void WriteCp732Package(OutputFile& out);

// The input's name part with its blanks as underscores, quote-safe: the
// program's NAME. Splits the input path into the path parts.
std::string Cp732ProgramName(WriterRun& run);
// The SEQUENCE+ row of a placed component, with its two tabs: LOCKEY,
// reference (cut to 20), X, Y, angle, part name and feeder number.
std::string Cp732PlacementRow(WriterRun& run, const T_Component& component, int lockey);

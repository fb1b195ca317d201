// The fixed units of the CP642 program, transcribed one table per block.
#pragma once

#include <string>

#include "machines/fuji/fuji_pgo_lines.h"

// What the program's header lines take from the board and the run.
struct Cp642Texts {
  std::string date, time;        // quoted
  std::string job, sequence;     // quoted: the job name, and it with the input extension
  std::string board_x, board_y;  // "%5.2f"
  int devices = 0;               // DEVICE+ rows written
  int parts = 0;                 // PARTS units written
};

// STRUCT, MARK and NOZZLE.
void WriteCp642OpeningUnits(OutputFile& out, const Cp642Texts& texts);
// The PROGRAM unit line and its HEADER- and PGHEAD- blocks.
void WriteCp642ProgramHead(OutputFile& out, const Cp642Texts& texts);
// One PARTS unit for a part type; `pattern` quoted.
void WriteCp642PartsUnit(OutputFile& out, const Cp642Texts& texts, const std::string& pattern);

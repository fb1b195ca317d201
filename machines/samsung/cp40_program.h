// The Samsung CP40 program: a binary file of its own layout (a header, one
// record per feeder, the board block, one record per placed component, the
// fiducial block, a set-up record per feeder and a zero-filled tail), kept
// as the format's tables with the places the writer fills.
#pragma once

#include <string>

#include "machines/samsung/program_template.h"

enum class Cp40Piece {
  Bytes,
  FeederCount16,     // low 16 bits
  PlacementCount16,  // low 16 bits
  PartName18,
  Pattern11,         // the pattern blank-padded or cut to 10, then 00
  JobName32,
  BoardSizeX,        // micrometres, 24-bit field
  BoardSizeY,
  PlacementName18,
  Designator22,      // over its template
  MidX,              // micrometres, 24-bit field
  MidY,
  Rotation,          // thousandths of a degree, 24-bit field
  SetupPartName16,   // over its template
  FeederId8,         // low 8 bits
};

struct Cp40ProgramBlocks {
  ProgramTemplate<Cp40Piece> header;                // 1
  ProgramTemplate<Cp40Piece> feeder_record;         // 2, one per feeder
  ProgramTemplate<Cp40Piece> board_block;           // 3
  ProgramTemplate<Cp40Piece> placement_record;      // 4, one per placed component
  ProgramTemplate<Cp40Piece> fiducial_block;        // 5
  ProgramTemplate<Cp40Piece> feeder_setup_record;   // 6, one per feeder
  std::string designator_template;  // the 22 bytes the designator is laid over
  std::string part_name_template;   // the 16 bytes the set-up part name is laid over
};
const Cp40ProgramBlocks& Cp40Blocks();

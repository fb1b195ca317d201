// The Samsung CP45 program: the machine's job document in binary form, a
// fixed sequence of blocks opened by the class names of the machine's
// software. Almost every byte is fixed; the blocks are kept as the format's
// tables, one table per block, with the places where the writer puts this
// board's texts and numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machines/samsung/program_template.h"

class OutputFile;
class WriterRun;

// The places in the job's blocks (B1 to B12) that the writer fills.
enum class Cp45Piece {
  Bytes,
  PlacementCount16,  // low 16 bits
  PlacementCount24,  // low 24 bits
  FeederCount16,
  PartName32,
  InputFileName64,
  ProductTag56,
  BoardSizeX,  // micrometres, signed 32-bit
  BoardSizeY,
  PcbOriginX,
  PcbOriginY,
  BoardCount16,
  Fiducial1X,
  Fiducial1Y,
  Fiducial2X,
  Fiducial2Y,
  Designator16,
  PlacementName32,
  MidX,
  MidY,
  RotationCode,
};

struct Cp45JobBlocks {
  ProgramTemplate<Cp45Piece> job_header;              // B1
  ProgramTemplate<Cp45Piece> part_record;             // B2, one per feeder
  ProgramTemplate<Cp45Piece> package_common_header;   // B3
  ProgramTemplate<Cp45Piece> package_common_record;   // B4, one per feeder
  ProgramTemplate<Cp45Piece> package_class_headers;   // B5
  ProgramTemplate<Cp45Piece> chip_package_record;     // B6, one per feeder
  ProgramTemplate<Cp45Piece> board_block;             // B7
  ProgramTemplate<Cp45Piece> mark_position_block;     // B9
  ProgramTemplate<Cp45Piece> placement_header;        // B11
  ProgramTemplate<Cp45Piece> placement_record;        // B12, one per placed component
};
const Cp45JobBlocks& Cp45Blocks();

// The places in the machine set-up blocks (S1 to S14) that the writer fills.
enum class Cp45SetupPiece {
  Bytes,
  FeederCount8,    // low 8 bits
  FeederId8,       // low 8 bits
  TapePartName32,
  MarkNumber,      // one byte: the SSA mark's number
};

struct Cp45SetupBlockTables {
  ProgramTemplate<Cp45SetupPiece> first_base_header;   // S1
  ProgramTemplate<Cp45SetupPiece> tape_header;         // S3
  ProgramTemplate<Cp45SetupPiece> tape_entry;          // S4, one per feeder
  ProgramTemplate<Cp45SetupPiece> second_base_header;  // S5
  ProgramTemplate<Cp45SetupPiece> empty_tape;          // S7
  ProgramTemplate<Cp45SetupPiece> stick_header;        // S8 header
  ProgramTemplate<Cp45SetupPiece> stick_slot_unit;     // S8, eight times after 46 zero bytes
  ProgramTemplate<Cp45SetupPiece> tray_and_hole;       // S9
  ProgramTemplate<Cp45SetupPiece> beam_mark_header;    // S11
  ProgramTemplate<Cp45SetupPiece> ssa_mark_header;     // S13, with marks 1 and 2
  ProgramTemplate<Cp45SetupPiece> ssa_mark;            // S14, marks 3 to 40
};
const Cp45SetupBlockTables& Cp45SetupBlocks();

// What the set-up blocks take of one feeder.
struct Cp45Feeder {
  int id;
  std::string part_name;  // blanks removed, as in the part sections
};

// S1 to S14 in their order: 13312 bytes and 92 per feeder.
void WriteCp45SetupBlocks(OutputFile& out, const std::vector<Cp45Feeder>& feeders, WriterRun& run);

// The placement's rotation code: degrees / 90 x 90000 + 1 in extended
// precision (the machine's own rounding: 0 gives 1, 270 gives 270001), cut
// toward zero; NaN gives 0 and values beyond 32 bits are held.
int32_t Cp45RotationCode(float rotation, WriterRun& run);

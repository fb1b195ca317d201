// The fixed bytes of the Samsung CP40 program, transcribed row by row in
// the format tables' notation, offsets from the start of each block.
#include "machines/samsung/cp40_program.h"

#include "machines/record_builder.h"

namespace {

using P = Cp40Piece;

// Block 1, header (65 bytes; a line feed, "[SCP-PCB]" at 1, "CP-40L(V)" at 15).
constexpr ProgramRow<P> kHeader[] = {
    {P::Bytes, "0A 5B 53 43 50 2D 50 43 42 5D 00 21 00 04 00 43"},  // 0
    {P::Bytes, "50 2D 34 30 4C 28 56 29 00 00 00 00 00 00 00 00"},  // 16
    {P::Bytes, "00 00 00 00 00 00 00 01 00 01 00"},  // 32
    {P::FeederCount16, nullptr},  // 43
    {P::Bytes, "01 00 0C"},  // 45
    {P::Bytes, "00 00 00 01 00 0A 00 01 00 00 00 02 00"},  // 48
    {P::PlacementCount16, nullptr},  // 61
    {P::Bytes, "03 00"},  // 63
};

// Block 2, feeder record (90 bytes, one per feeder).
constexpr ProgramRow<P> kFeederRecord[] = {
    {P::PartName18, nullptr},  // 0
    {P::Bytes, "00 20 56 65 72 73 69 6F"},  // 18
    {P::Pattern11, nullptr},  // 26
    {P::Bytes, "74 75 70 20 50 43 42 3A 75 6E 74"},  // 37
    {P::Bytes, "69 74 00 65 54 55 4E 45 52 00 20 20 57 6F 72 6B"},  // 48
    {P::Bytes, "69 6E 67 20 50 43 42 3A 6E 6F 74 20 00 65 00 00"},  // 64
    {P::Bytes, "00 00 65 64 20 20 20 20 20 20"},  // 80
};

// Block 3, board block (590 bytes). From 238 to 501 eleven fixed groups of 24 bytes: 06 02 AD 15, a
// number 2 to 12, two 32-bit values and ten zeros; "CBCir_00" at 506, "Circle 00" at 518, "CP-40L(V) MM"
// at 532, "UNTITLE" at 561.
constexpr ProgramRow<P> kBoardBlock[] = {
    {P::JobName32, nullptr},  // 0
    {P::Bytes, "00*48"},  // 32
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 10 27"},  // 80
    {P::Bytes, "10 27 B8 0B"},  // 96
    {P::BoardSizeY, nullptr},  // 100
    {P::BoardSizeX, nullptr},  // 104
    {P::Bytes, "02 00 00 00"},  // 108
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 40 0D 03 00 90 D0"},  // 112
    {P::Bytes, "03 00 00 00 40 1F 00 00 00 00 00 00 00 00 00 00"},  // 128
    {P::Bytes, "FF FF 02 00 FF FF FF FF 0C 00 01 00 00 00 00 00"},  // 144
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 FF FF 01 00 00 00"},  // 160
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00"},  // 176
    {P::Bytes, "00*16"},  // 192
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00"},  // 208
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 06 02"},  // 224
    {P::Bytes, "AD 15 02 00 B4 D1 01 00 00 00 00 00 00 00 00 00"},  // 240
    {P::Bytes, "00 00 00 00 00 00 06 02 AD 15 03 00 68 A3 03 00"},  // 256
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 06 02"},  // 272
    {P::Bytes, "AD 15 04 00 1C 75 05 00 00 00 00 00 00 00 00 00"},  // 288
    {P::Bytes, "00 00 00 00 00 00 06 02 AD 15 05 00 00 00 00 00"},  // 304
    {P::Bytes, "E0 22 02 00 00 00 00 00 00 00 00 00 00 00 06 02"},  // 320
    {P::Bytes, "AD 15 06 00 B4 D1 01 00 E0 22 02 00 00 00 00 00"},  // 336
    {P::Bytes, "00 00 00 00 00 00 06 02 AD 15 07 00 68 A3 03 00"},  // 352
    {P::Bytes, "E0 22 02 00 00 00 00 00 00 00 00 00 00 00 06 02"},  // 368
    {P::Bytes, "AD 15 08 00 1C 75 05 00 E0 22 02 00 00 00 00 00"},  // 384
    {P::Bytes, "00 00 00 00 00 00 06 02 AD 15 09 00 00 00 00 00"},  // 400
    {P::Bytes, "B6 45 04 00 00 00 00 00 00 00 00 00 00 00 06 02"},  // 416
    {P::Bytes, "AD 15 0A 00 B4 D1 01 00 B6 45 04 00 00 00 00 00"},  // 432
    {P::Bytes, "00 00 00 00 00 00 06 02 AD 15 0B 00 68 A3 03 00"},  // 448
    {P::Bytes, "B6 45 04 00 00 00 00 00 00 00 00 00 00 00 06 02"},  // 464
    {P::Bytes, "AD 15 0C 00 1C 75 05 00 B6 45 04 00 00 00 00 00"},  // 480
    {P::Bytes, "00 00 00 00 00 00 06 02 AD 15 43 42 43 69 72 5F"},  // 496
    {P::Bytes, "30 30 00 00 00 00 43 69 72 63 6C 65 20 30 30 00"},  // 512
    {P::Bytes, "15 00 00 00 43 50 2D 34 30 4C 28 56 29 20 4D 4D"},  // 528
    {P::Bytes, "01 00 00 00 00 00 00 00 00 00 FF FF BC 02 E8 03"},  // 544
    {P::Bytes, "20 55 4E 54 49 54 4C 45 01 00 02 00 52 71 00 00"},  // 560
    {P::Bytes, "54 6E 01 00 00 00 00 00 90 5F 01 00 00 00"},  // 576
};

// Block 4, placement record (128 bytes, one per placed component; "SYSANC#0" at 40).
constexpr ProgramRow<P> kPlacementRecord[] = {
    {P::PlacementName18, nullptr},  // 0
    {P::Bytes, "00 15 00 00 0C 00 8C 09 00 15 D2 07 00 00"},  // 18
    {P::Bytes, "58 77 E7 16 42 92 01 00 53 59 53 41 4E 43 23 30"},  // 32
    {P::Bytes, "00 17 00 00 02 00 00 00 00 00"},  // 48
    {P::Designator22, nullptr},  // 58
    {P::Bytes, "00 00 FB 0F 06 00 BB DE E7 16 74 92 57 15 8C 09"},  // 80
    {P::Bytes, "0A A3 00 A0 4F 1E 0D 18 0D 18 02 00 02 00"},  // 96
    {P::MidX, nullptr},  // 110
    {P::MidY, nullptr},  // 114
    {P::Bytes, "00 00 00 00"},  // 118
    {P::Rotation, nullptr},  // 122
    {P::Bytes, "00 00"},  // 126
};

// Block 5, fiducial block (96 bytes; "FIDUCIAL" at 0).
constexpr ProgramRow<P> kFiducialBlock[] = {
    {P::Bytes, "46 49 44 55 43 49 41 4C 00 00 00 00 00 00 00 00"},  // 0
    {P::Bytes, "00*32"},  // 16
    {P::Bytes, "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // 48
    {P::Bytes, "00*16"},  // 64
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 00 00 01 00 01 00"},  // 80
};

// Block 6, feeder set-up record (80 bytes, one per feeder).
constexpr ProgramRow<P> kFeederSetupRecord[] = {
    {P::SetupPartName16, nullptr},  // 0
    {P::Bytes, "32 30 00 00 00 00 00 00 00 00 E8 6E 03 00 00 00"},  // 16
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 FF FF FF FF 00 00"},  // 32
    {P::Bytes, "00*16"},  // 48
    {P::FeederId8, nullptr},  // 64
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 00 01 00 11 00"},  // 65
};

// The bytes a placement designator and a set-up part name are laid over.
constexpr const char* kDesignatorTemplate = "00 00 00 00 00 00 00 00 00 00 57 15 57 15 FF FF 80 93 94 0F 00 00";
// A name shorter than 16 bytes keeps the tail of these bytes after its 00: a 10-character name
// leaves template bytes 11 to 15 in place in each set-up record.
constexpr const char* kPartNameTemplate = "44 4D 37 34 4C 53 32 34 35 57 4D 5B 53 4F 2D 47";  // DM74LS245WM[SO-G

}  // namespace

// The blocks are built on the first call and held in a function-local static, which the language
// initializes once even under concurrent first calls. Each later call returns the same object, so
// the two template rows are parsed by ConstantRow only once.
const Cp40ProgramBlocks& Cp40Blocks() {
  // Aggregate initialization assigns these values in the member order of Cp40ProgramBlocks.
  // Swapping two lines here swaps the blocks the writer emits, and the two strings must stay last
  // to match designator_template and part_name_template.
  static const Cp40ProgramBlocks blocks{
      ProgramTemplate<P>(kHeader),
      ProgramTemplate<P>(kFeederRecord),
      ProgramTemplate<P>(kBoardBlock),
      ProgramTemplate<P>(kPlacementRecord),
      ProgramTemplate<P>(kFiducialBlock),
      ProgramTemplate<P>(kFeederSetupRecord),
      ConstantRow(kDesignatorTemplate),
      ConstantRow(kPartNameTemplate),
  };
  // The reference stays valid for the whole program; Cp40Writer holds it across a whole Write and
  // calls back here for the template strings.
  return blocks;
}

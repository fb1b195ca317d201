// The fixed bytes of the Samsung CP45 job blocks, transcribed row by row in
// the format tables' notation (offsets from the start of each block), with
// the places the writer fills. Block 8, the board table, is the panel block
// writer's; block 10 is the machine set-up (cp45_setup_tables.cpp).
#include "machines/samsung/cp45_program.h"

namespace {

using P = Cp45Piece;

// Block 1, job header (94 bytes; "CPcb" at 0, "CPart" at 50).
constexpr ProgramRow<P> kJobHeader[] = {
    {P::Bytes, "43 50 63 62 00 F7 12 00 00 00 00 00 28 F8 12 00"},  // 0
    {P::Bytes, "40 F8 12 00 7B 32 DC 73 0D 00 00 00 66 DE DB 73"},  // 16
    {P::Bytes, "01 00 00 00 00 00 00 00 01 00 00 00 01 00"},  // 32
    {P::PlacementCount16, nullptr},  // 46
    {P::Bytes, "00 00 43 50 61 72 74 00 00 00 66 DE DB 73 F8 F7"},  // 48
    {P::Bytes, "12 00 7B 32 DC 73 0D 00 00 00 66 DE DB 73 01 00"},  // 64
    {P::Bytes, "00 00 01 00 00 00 00 00 00 00"},  // 80
    {P::FeederCount16, nullptr},  // 90
    {P::Bytes, "00 00"},  // 92
};

// Block 2, part record (56 bytes, one per feeder).
constexpr ProgramRow<P> kPartRecord[] = {
    {P::PartName32, nullptr},  // 0
    {P::Bytes, "13 00 04 00 00 00 00 00 00 00 00 00 D0 07 00 00"},  // 32
    {P::Bytes, "E2 04 00 00 26 02 00 00"},  // 48
};

// Block 3, package common header (44 bytes; "CPackageCommon").
constexpr ProgramRow<P> kPackageCommonHeader[] = {
    {P::Bytes, "43 50 61 63 6B 61 67 65 43 6F 6D 6D 6F 6E 00 00"},  // 0
    {P::Bytes, "7B 32 DC 73 0D 00 00 00 66 DE DB 73 01 00 00 00"},  // 16
    {P::Bytes, "01 00 00 00 00 00 00 00"},  // 32
    {P::FeederCount16, nullptr},  // 40
    {P::Bytes, "00 00"},  // 42
};

// Block 4, package common record (104 bytes, one per feeder; "PG1" at 42).
constexpr ProgramRow<P> kPackageCommonRecord[] = {
    {P::PartName32, nullptr},  // 0
    {P::Bytes, "30 00 00 00 00 00 00 00 01 00 50 47 31 00 00 00"},  // 32
    {P::Bytes, "00 00 14 00 14 00 00 00 00 00 64 00 00 00 00 00"},  // 48
    {P::Bytes, "01 00 01 00 01 00 01 00 01 00 01 00 01 00 01 00"},  // 64
    {P::Bytes, "00 00 01 00 0F 00 0F 00 03 00 00 00 01 00 02 00"},  // 80
    {P::Bytes, "04 00 25 00 01 00 25 00"},  // 96
};

// Block 5, package class headers (176 bytes; "CPackageChuck" at 0, "CPackageQA" at 44,
// "CPackageCA" at 88, "CPackageSSA_CHIP" at 132).
constexpr ProgramRow<P> kPackageClassHeaders[] = {
    {P::Bytes, "43 50 61 63 6B 61 67 65 43 68 75 63 6B 00 00 00"},  // 0
    {P::Bytes, "7B 32 DC 73 0D 00 00 00 66 DE DB 73 01 00 00 00"},  // 16
    {P::Bytes, "01 00 00 00 00 00 00 00 00 00 00 00 43 50 61 63"},  // 32
    {P::Bytes, "6B 61 67 65 51 41 00 63 6B 00 00 00 7B 32 DC 73"},  // 48
    {P::Bytes, "0D 00 00 00 66 DE DB 73 01 00 00 00 01 00 00 00"},  // 64
    {P::Bytes, "00 00 00 00 00 00 00 00 43 50 61 63 6B 61 67 65"},  // 80
    {P::Bytes, "43 41 00 63 6B 00 00 00 7B 32 DC 73 0D 00 00 00"},  // 96
    {P::Bytes, "66 DE DB 73 01 00 00 00 01 00 00 00 00 00 00 00"},  // 112
    {P::Bytes, "00 00 00 00 43 50 61 63 6B 61 67 65 53 53 41 5F"},  // 128
    {P::Bytes, "43 48 49 50 00 32 DC 73 0D 00 00 00 66 DE DB 73"},  // 144
    {P::Bytes, "01 00 00 00 01 00 00 00 00 00 00 00"},  // 160
    {P::FeederCount16, nullptr},  // 172
    {P::Bytes, "00 00"},  // 174
};

// Block 6, chip package record (346 bytes, one per feeder; "PACK_SSA_CHIP_WHOLE" at 74).
constexpr ProgramRow<P> kChipPackageRecord[] = {
    {P::PartName32, nullptr},  // 0
    {P::Bytes, "30 00 00 00 00 00 00 00 13 00 04 00 00 00 00 00"},  // 32
    {P::Bytes, "01 00 05 00 05 00 00 00 00 00 00 00 00 00 00 00"},  // 48
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 50 41 43 4B 5F 53"},  // 64
    {P::Bytes, "53 41 5F 43 48 49 50 5F 57 48 4F 4C 45 00 C0 F4"},  // 80
    {P::Bytes, "12 00 2C 00 00 00 5C F8 12 00 01 00 00 00 E4 00"},  // 96
    {P::Bytes, "00 00 01 00 00 00 66 08 00 00 14 00 00 00 1E 00"},  // 112
    {P::Bytes, "00 00 46 05 00 00 14 00 00 00 1E 00 00 00 00 00"},  // 128
    {P::Bytes, "00 00 03 00 00 00 00 00 00 00 1E 00 00 00 01 00"},  // 144
    {P::Bytes, "00 00 0A 00 00 00 40 42 0F 00 00 00 00 00 00 00"},  // 160
    {P::Bytes, "00 00 00 00 00 00 00 00 00 00 26 02 00 00 00 00"},  // 176
    {P::Bytes, "00*154"},  // 192
};

// Block 7, board block (416 bytes; "CPackageSSA_LL" at 0, "CPackageSSA_BGA" at 44, "CPcbBoard" at 88,
// "CPcbArray" at 310, "ARRAY" at 372).
constexpr ProgramRow<P> kBoardBlock[] = {
    {P::Bytes, "43 50 61 63 6B 61 67 65 53 53 41 5F 4C 4C 00 50"},  // 0
    {P::Bytes, "00 32 DC 73 0D 00 00 00 66 DE DB 73 01 00 00 00"},  // 16
    {P::Bytes, "01 00 00 00 00 00 00 00 00 00 00 00 43 50 61 63"},  // 32
    {P::Bytes, "6B 61 67 65 53 53 41 5F 42 47 41 00 00 32 DC 73"},  // 48
    {P::Bytes, "0D 00 00 00 66 DE DB 73 01 00 00 00 01 00 00 00"},  // 64
    {P::Bytes, "00 00 00 00 00 00 00 00 43 50 63 62 42 6F 61 72"},  // 80
    {P::Bytes, "64 00 67 65 53 53 41 5F 42 47 41 00 00 32 DC 73"},  // 96
    {P::Bytes, "0D 00 00 00 66 DE DB 73 02 00 00 00 00 00 00 00"},  // 112
    {P::Bytes, "01 00 00 00"},  // 128
    {P::InputFileName64, nullptr},  // 132
    {P::ProductTag56, nullptr},  // 196
    {P::Bytes, "00 00 00 00 00 00 00 00 02 00 40 1F 00 00 00 00"},  // 252
    {P::Bytes, "00 00 02 00 00 00 02 00 00 00 01 00 00 00 01 00"},  // 268
    {P::Bytes, "00 00 00 00 00 00"},  // 284
    {P::BoardSizeX, nullptr},  // 290
    {P::BoardSizeY, nullptr},  // 294
    {P::Bytes, "E8 03 00 00"},  // 298
    {P::PcbOriginX, nullptr},  // 302
    {P::PcbOriginY, nullptr},  // 306
    {P::Bytes, "43 50 63 62 41 72 72 61 79 00 00 00 66 DE DB 73"},  // 310
    {P::Bytes, "01 00 00 00 00 00 00 00 F8 F4 12 00 A0 46 D3 73"},  // 326
    {P::Bytes, "01 00 00 00 00 00 00 00 01 00 00 00 00 00 0F 00"},  // 342
    {P::Bytes, "0F 00 01 00 01 00 00 00 00 00 00 00 00 00 41 52"},  // 358
    {P::Bytes, "52 41 59 00 72 61 79 00 00 00 66 DE DB 73 01 00"},  // 374
    {P::Bytes, "00 00 00 00 00 00 F8 F4 12 00 A0 46 D3 73 01 00"},  // 390
    {P::Bytes, "00 00 10 00 00 00"},  // 406
    {P::BoardCount16, nullptr},  // 412
    {P::Bytes, "00 00"},  // 414
};

// Block 9, mark position block (294 bytes; "CPcbMarkPosBad" at 0, "CPcbMarkPosAccept" at 90,
// "CMarkPosFid" at 176, "CMarkPos" at 222).
constexpr ProgramRow<P> kMarkPositionBlock[] = {
    {P::Bytes, "43 50 63 62 4D 61 72 6B 50 6F 73 42 61 64 00 00"},  // 0
    {P::Bytes, "66 DE DB 73 01 00 00 00 00 00 00 00 F8 F4 12 00"},  // 16
    {P::Bytes, "02 00 00 00 00 00 00 00 01 00 00 00 00 00 01 00"},  // 32
    {P::Bytes, "00 00 01 00 00 00 00 00 00 00 00 00 80 00 00 00"},  // 48
    {P::Bytes, "07 00 00 00 00 00 00 00 48 F4 FF FF 48 F4 FF FF"},  // 64
    {P::Bytes, "70 17 00 00 70 17 00 00 00 00 43 50 63 62 4D 61"},  // 80
    {P::Bytes, "72 6B 50 6F 73 41 63 63 65 70 74 00 00 00 00 00"},  // 96
    {P::Bytes, "00 00 F8 F4 12 00 02 00 00 00 01 00 00 00 00 00"},  // 112
    {P::Bytes, "00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // 128
    {P::Bytes, "00 00 01 00 7D 00 00 00 07 00 00 00 00 00 00 00"},  // 144
    {P::Bytes, "48 F4 FF FF 48 F4 FF FF 70 17 00 00 70 17 00 00"},  // 160
    {P::Bytes, "43 4D 61 72 6B 50 6F 73 46 69 64 00 50 6F 73 41"},  // 176
    {P::Bytes, "63 63 65 70 74 00 00 00 00 00 00 00 F8 F4 12 00"},  // 192
    {P::Bytes, "01 00 00 00 00 00 00 00 01 00 00 00 02 00 43 4D"},  // 208
    {P::Bytes, "61 72 6B 50 6F 73 00 69 64 00 50 6F 73 41 63 63"},  // 224
    {P::Bytes, "65 70 74 00 00 00 00 00 00 00 F8 F4 12 00 01 00"},  // 240
    {P::Bytes, "00 00 00 00 00 00 02 00 00 00 01 00 00 00 01 00"},  // 256
    {P::Fiducial1X, nullptr},  // 272
    {P::Fiducial1Y, nullptr},  // 276
    {P::Bytes, "01 00 00 00 01 00"},  // 280
    {P::Fiducial2X, nullptr},  // 286
    {P::Fiducial2Y, nullptr},  // 290
};

// Block 11, placement header (72 bytes; "CPcbPlace" at 0, "CMarkFidSSA_MATH" at 12).
constexpr ProgramRow<P> kPlacementHeader[] = {
    {P::Bytes, "43 50 63 62 50 6C 61 63 65 00 A8 00 43 4D 61 72"},  // 0
    {P::Bytes, "6B 46 69 64 53 53 41 5F 4D 41 54 48 00 00 00 00"},  // 16
    {P::Bytes, "01 00 00 00 00 00 00 00"},  // 32
    {P::PlacementCount24, nullptr},  // 40
    {P::Bytes, "00 01 00 01 00"},  // 43
    {P::Bytes, "00 00 00 00 00 00 01 00 00 00 01 00 00 00 0B 01"},  // 48
    {P::Bytes, "01 00 01 01 01 00 25 00"},  // 64
};

// Block 12, placement record (92 bytes, one per placed component).
constexpr ProgramRow<P> kPlacementRecord[] = {
    {P::Designator16, nullptr},  // 0
    {P::PlacementName32, nullptr},  // 16
    {P::MidX, nullptr},  // 48
    {P::MidY, nullptr},  // 52
    {P::Bytes, "00 00 00 00"},  // 56
    {P::RotationCode, nullptr},  // 60
    {P::Bytes, "09 00 01 00 00 00 00 00 00 00 01 00 00 00 01"},  // 64
    {P::Bytes, "00 00 00 0B 01 04 00 01 01 01 00 25 00"},  // 79
};

}  // namespace

// Gives the CP45 writer its ten block templates, in block order 1 to 7, 9, 11 and 12, and the
// initializers fill the Cp45JobBlocks object in that order. Each ProgramTemplate merges
// consecutive Bytes rows into one constant part and keeps each writer piece as a part of its own.
// For example, the nine rows of kJobHeader become five parts: 46 constant bytes (16 + 16 + 14),
// PlacementCount16, 42 constant bytes (16 + 16 + 10), FeederCount16 and the closing two bytes.
const Cp45JobBlocks& Cp45Blocks() {
  // Being a function-local static, it is built on the first call only, and C++ runs that
  // initialization once even if several threads call at the same time, so the rows are parsed then
  // and never again. The row offsets give each piece its width: PlacementCount24 sits at 40 and
  // the next row at 43, so it takes 3 bytes, and RotationCode takes 4 (60 to 64). In block 6 the
  // offsets match the 346-byte size only if "00*154" gives 154 zero bytes (192 + 154).
  static const Cp45JobBlocks blocks{
      ProgramTemplate<P>(kJobHeader),           ProgramTemplate<P>(kPartRecord),
      ProgramTemplate<P>(kPackageCommonHeader), ProgramTemplate<P>(kPackageCommonRecord),
      ProgramTemplate<P>(kPackageClassHeaders), ProgramTemplate<P>(kChipPackageRecord),
      ProgramTemplate<P>(kBoardBlock),          ProgramTemplate<P>(kMarkPositionBlock),
      ProgramTemplate<P>(kPlacementHeader),     ProgramTemplate<P>(kPlacementRecord),
  };
  // Returns a reference to the one static object, which lives until the program ends, so callers
  // may keep the reference.
  return blocks;
}

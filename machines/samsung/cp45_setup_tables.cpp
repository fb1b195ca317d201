// The fixed bytes of the Samsung CP45 machine set-up (the blocks between
// the mark positions and the placements), transcribed row by row in the
// format tables' notation, offsets from the start of each block. The slot
// position tables (S2, S6), the hole table (S10) and the beam mark table
// (S12) follow rules and are made in cp45_setup.cpp.
#include "machines/samsung/cp45_program.h"

namespace {

using P = Cp45SetupPiece;

// Block S1, first feeder base header (124 bytes; "CDeviceFeederBase" at 0, "CFeederBaseSlot" at 72;
// 34 00 at 68 is 52, the slot positions of the table that follows, 98 3A at 70 their pitch, 15000 µm).
constexpr ProgramRow<P> kFirstBaseHeader[] = {
    {P::Bytes, "43 44 65 76 69 63 65 46 65 65 64 65 72 42 61 73"},  // 0
    {P::Bytes, "65 00 41 00 00 32 DC 73 0D 00 00 00 66 DE DB 73"},  // 16
    {P::Bytes, "02 00 00 00 00 00 00 00 02 00 00 00 01 00 00 00"},  // 32
    {P::Bytes, "01 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // 48
    {P::Bytes, "00 00 00 00 34 00 98 3A 43 46 65 65 64 65 72 42"},  // 64
    {P::Bytes, "61 73 65 53 6C 6F 74 00 66 DE DB 73 F8 F4 12 00"},  // 80
    {P::Bytes, "7B 32 DC 73 0D 00 00 00 01 00 00 00 00 00 00 00"},  // 96
    {P::Bytes, "34 00 00 00 01 00 02 00 01 00 00 00"},  // 112
};

// Block S3, tape device header (68 bytes; "CDeviceTape" at 0).
constexpr ProgramRow<P> kTapeHeader[] = {
    {P::Bytes, "43 44 65 76 69 63 65 54 61 70 65 00 6C 6F 74 00"},  // 0
    {P::Bytes, "66 DE DB 73 F8 F4 12 00 7B 32 DC 73 0D 00 00 00"},  // 16
    {P::Bytes, "01 00 00 00 00 00 00 00"},  // 32
    {P::FeederCount8, nullptr},  // 40
    {P::Bytes, "00 00 00"},  // 41
    {P::Bytes, "00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00"},  // 44
    {P::Bytes, "00 00 01 00 00 00 00 00"},  // 60
};

// Block S4, tape entry (92 bytes, one per feeder).
constexpr ProgramRow<P> kTapeEntry[] = {
    {P::Bytes, "00 00 00 00"},  // 0
    {P::Bytes, "0C FE FF FF 00 00 00 00 00 00 00 00 00 00 00 00"},  // 4
    {P::FeederId8, nullptr},  // 20
    {P::Bytes, "00 01 01 00 00 00 00 00 00 00 00 00 00 00 00"},  // 21
    {P::TapePartName32, nullptr},  // 36
    {P::Bytes, "00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00"},  // 68
    {P::Bytes, "00 00 01 00 00 00 00 00"},  // 84
};

// Block S5, second feeder base header (56 bytes; "CFeederBaseSlot" at 4).
constexpr ProgramRow<P> kSecondBaseHeader[] = {
    {P::Bytes, "34 00 98 3A 43 46 65 65 64 65 72 42 61 73 65 53"},  // 0
    {P::Bytes, "6C 6F 74 00 66 DE DB 73 F8 F4 12 00 7B 32 DC 73"},  // 16
    {P::Bytes, "0D 00 00 00 01 00 00 00 00 00 00 00 34 00 00 00"},  // 32
    {P::Bytes, "00 00 00 00 00 00 00 00"},  // 48
};

// Block S7, empty tape device (44 bytes; "CDeviceTape" at 0).
constexpr ProgramRow<P> kEmptyTape[] = {
    {P::Bytes, "43 44 65 76 69 63 65 54 61 70 65 00 6C 6F 74 00"},  // 0
    {P::Bytes, "66 DE DB 73 F8 F4 12 00 7B 32 DC 73 0D 00 00 00"},  // 16
    {P::Bytes, "01 00 00 00 00 00 00 00 00 00 00 00"},  // 32
};

// Block S8, stick device header (44 bytes; "CDeviceStick" at 0; 08 00 00 00 at 40: eight slots).
constexpr ProgramRow<P> kStickHeader[] = {
    {P::Bytes, "43 44 65 76 69 63 65 53 74 69 63 6B 00 42 61 73"},  // 0
    {P::Bytes, "65 00 41 00 00 32 DC 73 0D 00 00 00 66 DE DB 73"},  // 16
    {P::Bytes, "02 00 00 00 00 00 00 00 08 00 00 00"},  // 32
};

// Block S8, stick slot unit (88 bytes; "CStickSlot" at 0, "CFeeder" at 44), eight times after 46 zero bytes.
constexpr ProgramRow<P> kStickSlotUnit[] = {
    {P::Bytes, "43 53 74 69 63 6B 53 6C 6F 74 00 73 0D 00 00 00"},  // 0
    {P::Bytes, "66 DE DB 73 F8 F4 12 00 7B 32 DC 73 0D 00 00 00"},  // 16
    {P::Bytes, "01 00 00 00 00 00 00 00 00 00 00 00"},  // 32
    {P::Bytes, "43 46 65 65 64 65 72 00 6F 74 00 73 0D 00 00 00"},  // 44
    {P::Bytes, "66 DE DB 73 F8 F4 12 00 7B 32 DC 73 0D 00 00 00"},  // 60
    {P::Bytes, "01 00 00 00 00 00 00 00 00 00 00 00"},  // 76
};

// Block S9, tray device and hole device (1344 bytes; "CDeviceTray" at 0, "CTraySlot" at 92, 888, 1024
// and 1160, "CFeeder" at 796, 932, 1068 and 1204, "CDeviceAnc" at 1248, "HOLE" at 1300; 04 00 00 00
// at 40: four tray slots; 25 00 00 00 at 1340: 37 holes).
constexpr ProgramRow<P> kTrayAndHoleDevices[] = {
    {P::Bytes, "43 44 65 76 69 63 65 54 72 61 79 00 00 42 61 73"},  // 0
    {P::Bytes, "65 00 41 00 00 32 DC 73 0D 00 00 00 66 DE DB 73"},  // 16
    {P::Bytes, "02 00 00 00 00 00 00 00 04 00 00 00 01 00 00 00"},  // 32
    {P::Bytes, "01 00 06 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // 48
    {P::Bytes, "00*16"},  // 64
    {P::Bytes, "01 00 05 00 00 00 02 00 00 00 16 0B"},  // 80
    {P::Bytes, "43 54 72 61 79 53 6C 6F 74 00 DC 73 0D 00 00 00"},  // 92
    {P::Bytes, "66 DE DB 73 F8 F4 12 00 7B 32 DC 73"},  // 108
    {P::Bytes, "0D 00 00 00 02 00 00 00 00 00 00 00 05 00 00 00"},  // 120
    {P::Bytes, "00*660"},  // 136
    {P::Bytes, "43 46 65 65 64 65 72 00 74 00 DC 73 0D 00 00 00"},  // 796
    {P::Bytes, "66 DE DB 73 F8 F4 12 00 7B 32 DC 73 0D 00 00 00"},  // 812
    {P::Bytes, "01 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00"},  // 828
    {P::Bytes, "00*32"},  // 844
    {P::Bytes, "01 00 00 00 00 00 02 00 00 00 00 00 43 54 72 61"},  // 876
    {P::Bytes, "79 53 6C 6F 74 00 DC 73 0D 00 00 00 66 DE DB 73"},  // 892
    {P::Bytes, "F8 F4 12 00 7B 32 DC 73 0D 00 00 00 02 00 00 00"},  // 908
    {P::Bytes, "00 00 00 00 00 00 00 00 43 46 65 65 64 65 72 00"},  // 924
    {P::Bytes, "74 00 DC 73 0D 00 00 00 66 DE DB 73 F8 F4 12 00"},  // 940
    {P::Bytes, "7B 32 DC 73 0D 00 00 00 01 00 00 00 00 00 00 00"},  // 956
    {P::Bytes, "00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00"},  // 972
    {P::Bytes, "00*16"},  // 988
    {P::Bytes, "00 00 00 00 00 00 00 00 01 00 00 00 00 00 02 00"},  // 1004
    {P::Bytes, "00 00 00 00 43 54 72 61 79 53 6C 6F 74 00 DC 73"},  // 1020
    {P::Bytes, "0D 00 00 00 66 DE DB 73 F8 F4 12 00 7B 32 DC 73"},  // 1036
    {P::Bytes, "0D 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00"},  // 1052
    {P::Bytes, "43 46 65 65 64 65 72 00 74 00 DC 73 0D 00 00 00"},  // 1068
    {P::Bytes, "66 DE DB 73 F8 F4 12 00 7B 32 DC 73 0D 00 00 00"},  // 1084
    {P::Bytes, "01 00 00 00 00 00 00 00 00 00 00 00 04 00 00 00"},  // 1100
    {P::Bytes, "00*32"},  // 1116
    {P::Bytes, "01 00 00 00 00 00 02 00 00 00 00 00 43 54 72 61"},  // 1148
    {P::Bytes, "79 53 6C 6F 74 00 DC 73 0D 00 00 00 66 DE DB 73"},  // 1164
    {P::Bytes, "F8 F4 12 00 7B 32 DC 73 0D 00 00 00 02 00 00 00"},  // 1180
    {P::Bytes, "00 00 00 00 00 00 00 00 43 46 65 65 64 65 72 00"},  // 1196
    {P::Bytes, "74 00 DC 73 0D 00 00 00 66 DE DB 73 F8 F4 12 00"},  // 1212
    {P::Bytes, "7B 32 DC 73 0D 00 00 00 01 00 00 00 00 00 00 00"},  // 1228
    {P::Bytes, "00 00 00 00 43 44 65 76 69 63 65 41 6E 63 00 00"},  // 1244
    {P::Bytes, "66 DE DB 73 02 00 00 00 00 00 00 00 04 00 00 00"},  // 1260
    {P::Bytes, "30 F2 12 00 01 00 00 00 00 00 00 00 01 00 00 00"},  // 1276
    {P::Bytes, "00 00 00 00 00 00 00 00 48 4F 4C 45 00 00 00 00"},  // 1292
    {P::Bytes, "AC F4 12 00 61 44 D3 73 2C CE 67 01 DC 4E 5E 01"},  // 1308
    {P::Bytes, "AC F4 12 00 53 92 9F 00 01 00 00 00 08 00 00 00"},  // 1324
    {P::Bytes, "25 00 00 00"},  // 1340
};

// Block S11, beam mark header (44 bytes; "CMarkFidBeam" at 0; 28 00 00 00 at 40: 40 marks).
constexpr ProgramRow<P> kBeamMarkHeader[] = {
    {P::Bytes, "43 4D 61 72 6B 46 69 64 42 65 61 6D 00 DE DB 73"},  // 0
    {P::Bytes, "02 00 00 00 00 00 00 00 04 00 00 00 30 F2 12 00"},  // 16
    {P::Bytes, "02 00 00 00 00 00 00 00 28 00 00 00"},  // 32
};

// Block S13, SSA mark header with marks 1 and 2 (280 bytes; "CMarkFidSSA_MATH" at 0 fills its 16 bytes
// with no 00; 40 marks; mark 1 at 44 named "mark1", mark 2 at 162 named "mark2" CR LF "mark2").
constexpr ProgramRow<P> kSsaMarkHeader[] = {
    {P::Bytes, "43 4D 61 72 6B 46 69 64 53 53 41 5F 4D 41 54 48"},  // 0
    {P::Bytes, "00 00 00 00 00 00 00 00 04 00 00 00 30 F2 12 00"},  // 16
    {P::Bytes, "02 00 00 00 00 00 00 00 28 00 00 00"},  // 32
    {P::Bytes, "01 00 01 00 01 00 6D 61 72 6B 31 00 00 00 00 00"},  // 44
    {P::Bytes, "00*16"},  // 60
    {P::Bytes, "00 00 00 00 00 00 00 00 08 00 07 00 00 00 00 00"},  // 76
    {P::Bytes, "01 00 00 00 00 00 05 00 05 00 B0 04 00 00 B0 04"},  // 92
    {P::Bytes, "00*16"},  // 108
    {P::Bytes, "00 00 64 00 00 00 32 00 32 00 05 00 32 00 50 FB"},  // 124
    {P::Bytes, "FF FF 50 FB FF FF 60 09 00 00 60 09 00 00 64 00"},  // 140
    {P::Bytes, "04 00 04 00 58 02"},  // 156
    {P::Bytes, "02 00 01 00 01 00 6D 61 72 6B 32 0D 0A 6D 61 72"},  // 162
    {P::Bytes, "6B 32 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // 178
    {P::Bytes, "00 00 00 00 00 00 00 00 08 00 07 00 00 00 00 00"},  // 194
    {P::Bytes, "01 00 02 00 00 00 05 00 05 00 DC 05 00 00 DC 05"},  // 210
    {P::Bytes, "00*16"},  // 226
    {P::Bytes, "00 00 64 00 00 00 32 00 32 00 05 00 32 00 24 FA"},  // 242
    {P::Bytes, "FF FF 24 FA FF FF B8 0B 00 00 B8 0B 00 00 64 00"},  // 258
    {P::Bytes, "04 00 04 00 58 02"},  // 274
};

// Block S14, SSA mark k of 3 to 40 (118 bytes, no name).
constexpr ProgramRow<P> kSsaMark[] = {
    {P::MarkNumber, nullptr},  // 0
    {P::Bytes, "00 00 00"},  // 1
    {P::Bytes, "01 00 00 00 00 00 00 00 00 00 00 00"},  // 4
    {P::Bytes, "00*16"},  // 16
    {P::Bytes, "00 00 00 00 00 00 00 00 08 00 07 00 00 00 00 00"},  // 32
    {P::Bytes, "01 00 00 00 00 00 05 00 05 00 D0 07 00 00 D0 07"},  // 48
    {P::Bytes, "00*16"},  // 64
    {P::Bytes, "00 00 64 00 00 00 32 00 32 00 05 00 32 00 30 F8"},  // 80
    {P::Bytes, "FF FF 30 F8 FF FF A0 0F 00 00 A0 0F 00 00 64 00"},  // 96
    {P::Bytes, "04 00 04 00 58 02"},  // 112
};

}  // namespace

const Cp45SetupBlockTables& Cp45SetupBlocks() {
  static const Cp45SetupBlockTables blocks{
      ProgramTemplate<P>(kFirstBaseHeader), ProgramTemplate<P>(kTapeHeader),
      ProgramTemplate<P>(kTapeEntry),       ProgramTemplate<P>(kSecondBaseHeader),
      ProgramTemplate<P>(kEmptyTape),       ProgramTemplate<P>(kStickHeader),
      ProgramTemplate<P>(kStickSlotUnit),   ProgramTemplate<P>(kTrayAndHoleDevices),
      ProgramTemplate<P>(kBeamMarkHeader),  ProgramTemplate<P>(kSsaMarkHeader),
      ProgramTemplate<P>(kSsaMark),
  };
  return blocks;
}
